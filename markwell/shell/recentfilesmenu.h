#pragma once
// The "Recent Files" submenu of the document window's File menu: the files opened or saved
// most recently, newest first. It stands after the menu's own items and before the list of
// open windows, so no item of the menu changes its index or place.

#include <QString>

class MainWindow;
class QMenu;

void installRecentFilesMenu(MainWindow &editor);
// The submenu, or nullptr before installRecentFilesMenu.
QMenu *recentFilesMenu(MainWindow &editor);
// Opens a file of the list as Open does; a file that no longer exists is reported the same
// way and leaves the list.
void openRecentFile(MainWindow &editor, const QString &path);
