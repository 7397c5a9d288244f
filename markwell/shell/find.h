#pragma once
// Searching the active document: the Find dialog and Find Next.

class MainWindow;

void OpenFindDialog(MainWindow &editor);
void SearchActiveDocument(MainWindow &editor);
// Find Next: repeats the remembered search, or opens the Find dialog when there is none.
void FindNext(MainWindow &editor);
