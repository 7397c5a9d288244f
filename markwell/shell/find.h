#pragma once
// Searching the active document: the Find dialog and Find Next.

class FindDialog;
class MainWindow;

// Opens the Find dialog (creating it on first use) with the selected text of the active
// document, or else the remembered search text.
void OpenFindDialog(MainWindow &editor);
// Searches the active document with the editor-wide find settings; reports a miss in a
// message box.
void SearchActiveDocument(MainWindow &editor);
// Find Next: repeats the remembered search, or opens the Find dialog when there is none.
void FindNext(MainWindow &editor);

// The open Find dialog, or nullptr.
FindDialog *OpenedFindDialog(MainWindow &editor);
