#include "help.h"

// Placeholder until help and About land.
void ShowHelpContents(MainWindow &) {}
void ShowAboutWindow(MainWindow &) {}
