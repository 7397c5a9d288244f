#pragma once
// Commands of the Elements menu that write without a dialog.

class Editor;

void InsertPageSkeleton(Editor &editor);
void InsertDateTime(Editor &editor);
