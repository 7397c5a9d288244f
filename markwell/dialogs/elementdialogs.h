#pragma once
// The twelve element dialogs: opening them modeless (or bringing an open one to the front)
// and closing the eight that every toolbar click dismisses.

#include "../tags/commandtables.h"

#include <QObject>

class MainWindow;
class QWidget;

class ElementDialogs : public QObject
{
    Q_OBJECT
public:
    explicit ElementDialogs(MainWindow &editor);
    ~ElementDialogs() override;

    void open(ElementDialog kind);
    // Closes Anchor, Background Sound, Body Style, Heading, Horizontal Rule, Image, Marquee
    // and Meta Tag, if open, without writing anything.
    void DismissElementDialogs();
    // The open dialog of that kind, or nullptr.
    QWidget *dialog(ElementDialog kind) const;

private:
    MainWindow &m_editor;
};
