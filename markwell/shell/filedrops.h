#pragma once
// Files handed to the editor from outside: named on the command line or dropped on the main
// window. Each opens as the Open command opens a file, with its messages.

#include <QStringList>

class MainWindow;

// Opens each file in turn; the last one opened ends up active. When the only document is an
// untouched "Untitled", it closes once a file has opened in its place.
void OpenDocumentFiles(MainWindow &editor, const QStringList &paths);
// Makes local files dragged onto the main window, its documents included, open there.
// Other drags (text, web links) keep their usual meaning.
void AcceptFileDrops(MainWindow &editor);
