#include "application.h"

#include "fileops.h"
#include "mainwindow.h"
#include "preview.h"
#include "recoverykeeper.h"
#include "splashwindow.h"
#include "toolbaricons.h"

#include "../core/app/commandline.h"

#include <QApplication>

EditorApplication::EditorApplication(Desktop &desktop, const QStringList &files)
    : m_desktop(desktop)
    , m_filesReadAhead(files)
{
    QApplication::setApplicationName(QStringLiteral("Markwell"));
    QApplication::setApplicationVersion(QLatin1String(kMarkwellVersion));
    // The program ends when the main window says so, not when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(applicationIcon());
}

EditorApplication::~EditorApplication() = default;

int EditorApplication::exec()
{
    auto *splash = new SplashWindow; // closes and deletes itself after its tick
    QObject::connect(splash, &SplashWindow::tick, [this] { start(); });
    splash->show();
    return QApplication::exec();
}

void EditorApplication::start()
{
    Q_ASSERT(!m_mainWindow);
    m_mainWindow = std::make_unique<MainWindow>(m_desktop);
    MainWindow *editor = m_mainWindow.get();
    QObject::connect(editor, &MainWindow::programEnded, qApp, &QApplication::quit, Qt::QueuedConnection);
    auto *recovery = new RecoveryKeeper(*editor, defaultRecoveryFolder(), editor);
    // Logout without a chance to ask: the recovery copies keep what was typed.
    QObject::connect(editor, &MainWindow::sessionEndingWithoutInteraction, recovery, &RecoveryKeeper::flushNow);
    editor->load();
    reportSettingsProblem(*editor);
    removeLeftPreviewCopies();
    recovery->offerLeftCopies();
    m_filesReadAhead.open(*editor);
}
