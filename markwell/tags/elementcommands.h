#pragma once
// Commands of the Elements menu that write without a dialog.

class MainWindow;

void InsertPageSkeleton(MainWindow &editor);
void InsertDateTime(MainWindow &editor);
