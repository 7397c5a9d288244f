#pragma once
// Commands that write without an element dialog: the page skeleton and the date of the
// Elements menu, and the font commands.

class Editor;

void insertPageSkeleton(Editor &editor);
void insertDateTime(Editor &editor);
// Asks for a font through the common dialog and wraps the selection in its FONT tags: the
// Format menu's with the size, the toolbar's without. Nothing happens when cancelled.
void wrapInChosenFont(Editor &editor, bool withSize);
