#pragma once
// The Tools menu of the document windows and the tag tools it drives: the partner of the
// tag at the caret marked and reached with Ctrl+M, and end tags completed while typing.

class MainWindow;
class QMenu;

// Makes the Tools menu (before the Window menu) and gives every document the tag tools as
// the settings say.
void installTagTools(MainWindow &editor);
// The Tools menu, once installed.
QMenu *toolsMenu(MainWindow &editor);
// The checkable items that turn the tag tools on and off, remembered in the settings.
void addTagToolToggles(MainWindow &editor, QMenu *menu);
// Puts the caret on the partner of the tag at the caret of the active document.
void goToMatchingTag(MainWindow &editor);
