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
// Shows the About window, or brings the open one to the front.
void showAboutWindow(Editor &editor);
