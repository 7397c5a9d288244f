#include "commandline.h"
#include "mainwindow.h"
#include "qtdesktop.h"
#include "schemestore.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {
// Prints what --help, --version or a wrong argument asks for; the exit code when the program
// should end here.
std::optional<int> answeredOnTheCommandLine(const huebench::CommandLine &commandLine)
{
    if (commandLine.action == huebench::CommandLine::Run)
        return std::nullopt;
    const QByteArray text = commandLine.text.toLocal8Bit();
    const bool error = commandLine.action == huebench::CommandLine::Error;
    std::fputs(text.constData(), error ? stderr : stdout);
    return error ? 1 : 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // No answer on the command line needs a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto code = answeredOnTheCommandLine(huebench::parseCommandLine(arguments)))
        return *code;

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Huebench"));
    QApplication::setApplicationName(QStringLiteral("Huebench"));
    QApplication::setApplicationVersion(QLatin1String(huebench::kVersion));

    // Read only when it is a regular file: a FIFO would hang the start.
    huebench::StoreSettings settings;
    huebench::SchemeStore store(settings);
    huebench::QtDesktop desktop;
    huebench::MainWindow window(desktop, store);
    window.load();
    window.show();
    if (!settings.problem().isEmpty())
        desktop.message(&window,
                        QStringLiteral("Huebench does not use its settings file ") + settings.file()
                            + QStringLiteral(": ") + settings.problem()
                            + QStringLiteral(". It starts with the default settings and cannot keep changes."),
                        QStringLiteral("Huebench"));
    return QApplication::exec();
}
