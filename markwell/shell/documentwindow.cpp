#include "documentwindow.h"

#include "../text/textcontrol.h"
#include "../text/classicfont.h"

#include <QCloseEvent>

DocumentWindow::DocumentWindow(int slot, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_slot(slot)
    , m_text(new TextControl(this))
{
    setObjectName(QStringLiteral("frmNotePad"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    setFont(classicSansFont(8.25, true));
    setWidget(m_text);
    setFocusProxy(m_text);
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    bool allow = true;
    emit queryUnload(this, &allow);
    if (!allow) {
        event->ignore();
        return;
    }
    emit unloaded(this);
    QMdiSubWindow::closeEvent(event);
}
