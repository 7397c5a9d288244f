#pragma once
// The help file and the About window.

#include <QString>

class MainWindow;

// The help file beside the program.
QString HelpFilePath();
// Opens the help file in the desktop's default viewer and returns at once.
void ShowHelpContents(MainWindow &editor);
// Shows the About window, or brings the open one to the front.
void ShowAboutWindow(MainWindow &editor);
