#pragma once
// Commands that write without an element dialog: the page skeleton and the date of the
// Elements menu, and the font commands.

class Editor;

void InsertPageSkeleton(Editor &editor);
void InsertDateTime(Editor &editor);
// Asks for a font through the common dialog and wraps the selection in its FONT tags: the
// Format menu's with the size, the toolbar's without. Nothing happens when cancelled.
void WrapInChosenFont(Editor &editor, bool withSize);
