#pragma once
// huebench's command line: --help and --version; it takes no files.

#include <QString>
#include <QStringList>

#include "kitversion.h"

namespace huebench {

struct CommandLine {
    enum Action { Run, ShowHelp, ShowVersion, Error };
    Action action = Run;
    // What to print for ShowHelp, ShowVersion and Error.
    QString text;
};

inline constexpr const char *kVersion = kKitVersion;

// `arguments` as the program received them, the program's name first. Qt's own options
// (-platform X, -style=X...) are left to the application, so the answer is known before it
// starts: a wrong option is reported without a display.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace huebench
