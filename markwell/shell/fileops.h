#pragma once
// Opening documents from files and saving them.

#include <QString>

class DocumentWindow;
class MainWindow;

// Shows the save dialog proposing `proposed`; the chosen path, or empty when cancelled.
QString AskSaveFileName(MainWindow &editor, const QString &proposed);
// The Open command.
void OpenDocumentWithDialog(MainWindow &editor);
// Opens a new document window with the file's text; nullptr (after telling the user)
// when the file cannot be read.
DocumentWindow *LoadDocumentFile(MainWindow &editor, const QString &path);
// Writes the window's text to `path`; true when the file was written.
bool SaveDocumentFile(MainWindow &editor, DocumentWindow *window, const QString &path);
// The Save command; true when the document was written.
bool SaveDocument(MainWindow &editor, DocumentWindow *window, const QString &proposed);
// Save As: asks for a name, proposing the current file name, and saves there.
bool SaveDocumentAs(MainWindow &editor, DocumentWindow *window);
