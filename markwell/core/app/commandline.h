#pragma once
// markwell's command line: the files to open, --help and --version.

#include <QString>
#include <QStringList>

#include "kitversion.h"

struct CommandLine {
    enum Action { Run, ShowHelp, ShowVersion, Error };
    Action action = Run;
    // Absolute paths, resolved against the folder the program was started from.
    QStringList files;
    // What to print for ShowHelp, ShowVersion and Error.
    QString text;
};

inline constexpr const char *kMarkwellVersion = kKitVersion;

// The program's arguments and the folder it was started from, as the system gives them: a
// file name that is not valid UTF-8 keeps its bytes (fileNameFromNative).
QStringList argumentsFromNative(int argc, const char *const *argv);
QString currentFolderFromNative();

// `arguments` as the program received them, the program's name first. Relative file names are
// resolved against `startFolder` here, before the main window makes the program's folder current.
// Qt's own options (-platform X, -style=X...) are left to the application, so the answer is
// known before it starts: a wrong option is reported without a display.
CommandLine parseCommandLine(const QStringList &arguments, const QString &startFolder);
