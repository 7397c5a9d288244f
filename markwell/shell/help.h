#pragma once
// The help file and the About window.

class MainWindow;

void ShowHelpContents(MainWindow &editor);
void ShowAboutWindow(MainWindow &editor);
