#include "documentwindow.h"

#include "../text/textcontrol.h"

#include <QCloseEvent>

DocumentWindow::DocumentWindow(int slot, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_slot(slot)
    , m_text(new TextControl(this))
{
    setObjectName(QStringLiteral("frmNotePad"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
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
