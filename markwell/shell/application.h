#pragma once
// The editor as a program, handed over by main() once the command line is read: the
// application's name, version and icon, the start-up window, then the main window with its
// recovery keeper and the end of the desktop session, the settings check, the preview copies
// left behind, and the files named on the command line.

#include "filedrops.h"

#include <QStringList>

#include <memory>

class Desktop;
class MainWindow;

class EditorApplication
{
public:
    // A QApplication must exist. The files (absolute paths) are read from now on, while the
    // start-up window shows. `desktop` outlives this object.
    EditorApplication(Desktop &desktop, const QStringList &files);
    ~EditorApplication();
    EditorApplication(const EditorApplication &) = delete;
    EditorApplication &operator=(const EditorApplication &) = delete;

    // Shows the start-up window and runs the event loop until the program ends; its exit code.
    int exec();
    // What the start-up window's tick does: makes and loads the main window, offers the
    // recovery copies left behind and opens the files. Once only.
    void start();
    // Owned here; nullptr until start().
    MainWindow *mainWindow() const { return m_mainWindow.get(); }

private:
    Desktop &m_desktop;
    FilesReadAhead m_filesReadAhead;
    std::unique_ptr<MainWindow> m_mainWindow;
};
