#pragma once
// Clipboard, Delete and Select All on the active document.

class Editor;

void CutToClipboard(Editor &editor);
void CopyToClipboard(Editor &editor);
void PasteFromClipboard(Editor &editor);
void DeleteForward(Editor &editor);
void SelectAllText(Editor &editor);
