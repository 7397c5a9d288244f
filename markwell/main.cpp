#include "core/app/commandline.h"
#include "shell/application.h"
#include "shell/qtdesktop.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {
// Prints what --help, --version or a wrong option asks for; the exit code when the program
// should end here.
std::optional<int> answeredOnTheCommandLine(const CommandLine &commandLine)
{
    if (commandLine.action == CommandLine::Run)
        return std::nullopt;
    const QByteArray text = commandLine.text.toLocal8Bit();
    const bool error = commandLine.action == CommandLine::Error;
    std::fputs(text.constData(), error ? stderr : stdout);
    return error ? 1 : 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // File names are taken relative to the folder the program was started from, before the
    // main window makes the program's folder current. No answer on the command line needs a display.
    const CommandLine commandLine = parseCommandLine(argumentsFromNative(argc, argv), currentFolderFromNative());
    if (const auto code = answeredOnTheCommandLine(commandLine))
        return *code;

    QApplication app(argc, argv);
    QtDesktop desktop;
    EditorApplication editor(desktop, commandLine.files);
    return editor.exec();
}
