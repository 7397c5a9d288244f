#pragma once
// The View menu ("mnuView"), before the Window menu while documents are open: how the text of
// every document is shown (word wrap, blanks, line ends, size) and whether the document
// windows are tabs. Each choice is remembered in the editor's settings and holds for every
// document, those opened later included.

class MainWindow;
class QMenu;

// Builds the menu into the frame's document menu bar and applies the remembered choices; the
// menu belongs to the frame.
QMenu *installViewMenu(MainWindow &editor);
