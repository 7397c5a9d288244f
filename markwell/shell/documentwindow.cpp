/*
 * Builds a document child window around its TextControl and handles its close. The modified flag
 * is kept in the shared DocumentTable at this window's slot, not in the window. closeEvent lets
 * queryUnload listeners refuse the close before unloaded is emitted.
 */
#include "documentwindow.h"

#include "../text/textcontrol.h"
#include "../text/classicfont.h"

#include <QCloseEvent>
#include <QFileInfo>

DocumentWindow::DocumentWindow(DocumentTable &table, int slot, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_table(table)
    , m_slot(slot)
    , m_text(new TextControl(this))
{
    setObjectName(QStringLiteral("frmNotePad"));
    // The window is deleted once a close goes through, so code that keeps a pointer to it across
    // event processing must guard it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    setFont(classicSansFont(8.25, true));
    setWidget(m_text);
    setFocusProxy(m_text);
}

void DocumentWindow::savedAs(const QString &path, TextEncoding encoding, const FileStamp &stamp)
{
    setCaption(fileCaption(path));
    // Saving clears the declined stamp, so a later outside change is offered for reload again.
    m_file = {QFileInfo(path).absoluteFilePath(), encoding, stamp, {}};
    setModified(false);
    emit saved();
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
    // The base close runs only after every listener allowed it.
    QMdiSubWindow::closeEvent(event);
}
