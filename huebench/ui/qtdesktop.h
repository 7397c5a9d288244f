/*
 * Implements the Desktop interface with Qt's real modal dialogs, popup menus, file chooser and
 * system clipboard. Windows that take a Desktop reach the screen and clipboard only through these
 * overrides.
 */
#pragma once
// The desktop of the running program: Qt's dialogs and the system clipboard.

#include "desktop.h"

namespace huebench {

class QtDesktop : public Desktop
{
public:
    void message(QWidget *parent, const QString &text, const QString &title) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title) override;
    std::optional<int> pickColour(QWidget *parent, int initial) override;
    ScreenPick pickScreenColour(QWidget *parent) override;
    int execDialog(QDialog &dialog) override;
    QAction *popupMenu(QMenu &menu, const QPoint &globalPos) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter) override;
    void setClipboardText(const QString &text) override;
    QString clipboardText() override;
};

} // namespace huebench
