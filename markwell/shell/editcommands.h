#pragma once
// Clipboard, Delete and Select All on the active document.

class MainWindow;

void CutToClipboard(MainWindow &editor);
void CopyToClipboard(MainWindow &editor);
void PasteFromClipboard(MainWindow &editor);
void DeleteForward(MainWindow &editor);
void SelectAllText(MainWindow &editor);
