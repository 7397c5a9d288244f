#pragma once
// Files handed to the editor from outside: named on the command line or dropped on the main
// window. Each opens as the Open command opens a file, with its messages.

#include "../core/files/textload.h"

#include <QStringList>

#include <thread>
#include <vector>

class MainWindow;

// Opens each file in turn; the last one opened ends up active. When the only document is an
// untouched "Untitled", it closes once a file has opened in its place.
void openDocumentFiles(MainWindow &editor, const QStringList &paths);

// Files read on a thread of their own from the moment this is made (while the program starts
// and its splash shows), so that they are in hand when the main window opens them.
class FilesReadAhead
{
public:
    explicit FilesReadAhead(const QStringList &paths);
    ~FilesReadAhead();
    FilesReadAhead(const FilesReadAhead &) = delete;
    FilesReadAhead &operator=(const FilesReadAhead &) = delete;
    // Waits for the reading to end, then opens the files as openDocumentFiles does, with the
    // same messages for those that could not be read. Once only.
    void open(MainWindow &editor);

private:
    QStringList m_paths;
    LoadLimits m_limits;
    std::vector<TextLoadResult> m_read;
    std::thread m_reader;
};
// Makes local files dragged onto the main window, its documents included, open there.
// Other drags (text, web links) keep their usual meaning.
void acceptFileDrops(MainWindow &editor);
