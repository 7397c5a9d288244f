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

// `arguments` as the program received them, the program's name first.
CommandLine ParseCommandLine(const QStringList &arguments);

} // namespace huebench
