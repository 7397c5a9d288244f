#include "core/commandline.h"
#include "shell/filedrops.h"
#include "shell/fileops.h"
#include "shell/mainwindow.h"
#include "shell/preview.h"
#include "shell/qtdesktop.h"
#include "shell/recoverykeeper.h"
#include "shell/splashwindow.h"
#include "shell/toolbaricons.h"

#include <QApplication>
#include <QPointer>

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
    const CommandLine commandLine = ParseCommandLine(argumentsFromNative(argc, argv), currentFolderFromNative());
    if (const auto code = answeredOnTheCommandLine(commandLine))
        return *code;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Markwell"));
    QApplication::setApplicationVersion(QLatin1String(kMarkwellVersion));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(applicationIcon());

    // The files named are read while the splash shows.
    FilesReadAhead filesReadAhead(commandLine.files);
    QtDesktop desktop;
    MainWindow *mainWindow = nullptr;
    auto *splash = new SplashWindow;
    QObject::connect(splash, &SplashWindow::tick, [&] {
        mainWindow = new MainWindow(desktop);
        QObject::connect(mainWindow, &MainWindow::programEnded, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        auto *recovery = new RecoveryKeeper(*mainWindow, defaultRecoveryFolder(), mainWindow);
        // Logout without a chance to ask: the recovery copies keep what was typed.
        QObject::connect(mainWindow, &MainWindow::sessionEndingWithoutInteraction, recovery,
                         &RecoveryKeeper::flushNow);
        mainWindow->load();
        ReportSettingsProblem(*mainWindow);
        RemoveLeftPreviewCopies();
        recovery->offerLeftCopies();
        filesReadAhead.open(*mainWindow);
    });
    splash->show();
    const int code = QApplication::exec();
    delete mainWindow;
    return code;
}
