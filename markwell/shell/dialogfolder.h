#pragma once
// Where the open and save dialogs start: the active document's folder, else the folder last
// used in a file dialog, else the user's home. The program's own folder is a build or system
// folder where nobody keeps pages.

#include <QString>

class MainWindow;

QString dialogStartFolder(MainWindow &editor);

enum class FileDialogKind { Open, Save };
// Shows the open or save dialog of the common-dialog component from dialogStartFolder and
// remembers the chosen file's folder; false when the user cancelled.
bool showFileDialog(MainWindow &editor, FileDialogKind kind);
