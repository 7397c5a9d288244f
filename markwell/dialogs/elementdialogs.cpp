#include "elementdialogs.h"

#include "../shell/mainwindow.h"

// Placeholder until the element dialogs land.
ElementDialogs::ElementDialogs(MainWindow &editor)
    : QObject(&editor)
    , m_editor(editor)
{
}

ElementDialogs::~ElementDialogs() = default;

void ElementDialogs::open(ElementDialog) {}

void ElementDialogs::DismissElementDialogs() {}

QWidget *ElementDialogs::dialog(ElementDialog) const { return nullptr; }
