#pragma once
// Opening documents from files and saving them.

#include <QString>

class DocumentWindow;
class MainWindow;
struct LoadLimits;
struct TextLoadResult;

// Shows the save dialog proposing `proposed`; the chosen path, or empty when cancelled.
QString AskSaveFileName(MainWindow &editor, const QString &proposed);
// The Open command.
void OpenDocumentWithDialog(MainWindow &editor);
// Opens a new document window with the file's text; nullptr (after telling the user)
// when the file cannot be read or is too large to hold.
DocumentWindow *LoadDocumentFile(MainWindow &editor, const QString &path);
// The same with the file read already (with loadTextFile, under `limits`).
DocumentWindow *LoadDocumentFile(MainWindow &editor, const QString &path, TextLoadResult file, const LoadLimits &limits);
// Writes the window's text to `path`; true when the file was written. Asks first when the
// window's own file was changed by another program since the window read or wrote it.
bool SaveDocumentFile(MainWindow &editor, DocumentWindow *window, const QString &path);
// The Save command; true when the document was written.
bool SaveDocument(MainWindow &editor, DocumentWindow *window, const QString &proposed);
// Save As: asks for a name, proposing the current file name, and saves there.
bool saveDocumentAs(MainWindow &editor, DocumentWindow *window);

// When the file of an unmodified document was changed by another program, offers to load
// it again into the same window.
void offerReloadIfChanged(MainWindow &editor, DocumentWindow *window);
// Runs offerReloadIfChanged on the active document whenever a document window or the
// editor itself becomes active.
void watchDocumentFiles(MainWindow &editor);

// Tells the user, at start-up, when the settings file is not used (it is not a regular file).
void reportSettingsProblem(MainWindow &editor);
