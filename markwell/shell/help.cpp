/*
 * Locates the help file, opens files in the desktop's browser and shows one About window per
 * editor. helpFilePathIn prefers the file beside the program and uses the installed path only when
 * that file exists. startInBrowser hands browserCallFor's program and arguments to the desktop,
 * first noting a refused browser entry in the status bar.
 */
#include "help.h"

#include "aboutwindow.h"
#include "../text/desktop.h"
#include "../text/editor.h"
#include "../core/app/defaultbrowser.h"
#include "../dialogs/centeronscreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

#ifndef MARKWELL_HELP_FROM_BIN
// The installed help folder relative to the program's folder; a build may define another.
#define MARKWELL_HELP_FROM_BIN "../share/markwell"
#endif

QString helpFilePathIn(const QString &programDir)
{
    const QDir dir(programDir);
    const QString beside = dir.filePath(QStringLiteral("Markwell.html"));
    // cleanPath folds the "..", so with the program in /usr/bin this gives
    // /usr/share/markwell/Markwell.html.
    const QString installed = QDir::cleanPath(
        dir.filePath(QStringLiteral(MARKWELL_HELP_FROM_BIN "/Markwell.html")));
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return installed;
    return beside;
}

QString helpFilePath()
{
    return helpFilePathIn(QCoreApplication::applicationDirPath());
}

void ShowHelpContents(Editor &editor)
{
    // The desktop's web browser, given the file as one argument; whether it could be
    // started is not the editor's concern.
    startInBrowser(editor, helpFilePath());
}

void startInBrowser(Editor &editor, const QString &file)
{
    bool refused = false;
    const ProgramCall call = browserCallFor(file, &refused);
    if (refused) {
        // Shown for 15 seconds, and only when the editor's window is a main window; the program is
        // started either way.
        if (auto *main = qobject_cast<QMainWindow *>(editor.window()))
            main->statusBar()->showMessage(QString::fromLatin1(kRefusedBrowserMessage), 15000);
    }
    editor.desktop().startProgram(call.program, call.arguments);
}

void showAboutWindow(Editor &editor)
{
    QWidget *parent = editor.window();
    // Looked up by name among direct children, so a second request raises the existing window
    // instead of making another.
    auto *about = parent->findChild<AboutWindow *>(QStringLiteral("frmAbout"), Qt::FindDirectChildrenOnly);
    if (!about) {
        about = new AboutWindow(parent);
        about->show();
        // Once shown the window has its frame, which counts in the centring.
        CenterOnScreen(about);
    }
    about->show();
    about->raise();
    about->activateWindow();
    about->Command1->setFocus();
}
