#include "find.h"

// Placeholder until the Find dialog lands.
void OpenFindDialog(MainWindow &) {}
void SearchActiveDocument(MainWindow &) {}
void FindNext(MainWindow &) {}
