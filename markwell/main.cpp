#include "shell/mainwindow.h"
#include "shell/memorytuning.h"
#include "shell/qtdesktop.h"
#include "shell/recoverykeeper.h"
#include "shell/splashwindow.h"
#include "shell/toolbaricons.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char *argv[])
{
    preferHugePagesForLargeBlocks(argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Markwell"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(applicationIcon());

    QtDesktop desktop;
    MainWindow *mainWindow = nullptr;
    auto *splash = new SplashWindow;
    QObject::connect(splash, &SplashWindow::tick, [&] {
        mainWindow = new MainWindow(desktop);
        QObject::connect(mainWindow, &MainWindow::programEnded, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        auto *recovery = new RecoveryKeeper(*mainWindow, defaultRecoveryFolder(), mainWindow);
        mainWindow->load();
        recovery->offerLeftCopies();
    });
    splash->show();
    const int code = QApplication::exec();
    delete mainWindow;
    return code;
}
