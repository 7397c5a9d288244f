#pragma once
// The help file and the About window.

#include <QString>

class Editor;

// The help file: beside the program (a build tree), else where it is installed
// (share/markwell beside the program's bin folder); beside the program when neither exists.
QString helpFilePathIn(const QString &programDir);
QString helpFilePath();
// Opens the help file in the desktop's default viewer and returns at once.
void ShowHelpContents(Editor &editor);
// Starts the desktop's web browser on a local file. When the browser named as the default
// would start something other than an installed program, xdg-open is given the file instead
// and the status bar says so.
void startInBrowser(Editor &editor, const QString &file);
inline constexpr char kRefusedBrowserMessage[] =
    "The default browser's entry does not start an installed program; the page went to xdg-open.";
// Shows the About window, or brings the open one to the front.
void showAboutWindow(Editor &editor);
