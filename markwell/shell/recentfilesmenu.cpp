/*
 * Builds the Recent Files submenu from the settings' list and rebuilds it whenever that list
 * changes or the File menu is about to open. Each item carries its path and opens it through
 * openRecentFile, which drops the path from the settings when loading fails and the file no longer
 * exists.
 */
#include "recentfilesmenu.h"

#include "../core/app/editorsettings.h"
#include "../core/files/nativename.h"
#include "fileops.h"
#include "mainwindow.h"
#include "../tags/commandtables.h"

#include <QMenu>

#include <unistd.h>

namespace {
const QString kMenuName = QStringLiteral("mnuRecent");

void fillRecentFiles(MainWindow &editor, QMenu *menu)
{
    // The list may change while one of its own items runs.
    for (QAction *old : menu->actions()) {
        // The actions are deleted later rather than at once, because the action whose triggered
        // signal is still running must outlive this call.
        menu->removeAction(old);
        old->deleteLater();
    }
    const QStringList files = editor.settings().recentFiles();
    int n = 1;
    for (const QString &path : files) {
        QString label = readableFileName(path);
        // A literal & is doubled so it is not read as a mnemonic, and the number becomes the
        // accelerator: a third file labelled "a&b.htm" shows as "&3 a&&b.htm".
        label.replace(QLatin1Char('&'), QLatin1String("&&"));
        label = QLatin1Char('&') + QString::number(n++) + QLatin1Char(' ') + label;
        QAction *action = menu->addAction(label);
        action->setData(path);
        QObject::connect(action, &QAction::triggered, &editor, [&editor, path] { openRecentFile(editor, path); });
    }
    menu->setEnabled(!files.isEmpty());
}
} // namespace

void installRecentFilesMenu(MainWindow &editor)
{
    QMenu *file = editor.documentMenu(CommandTables::documentFileMenu());
    // Installs once: a second call finds the submenu by its object name and does nothing.
    if (!file || recentFilesMenu(editor))
        return;
    auto *recent = new QMenu(QStringLiteral("&Recent Files"), file);
    recent->setObjectName(kMenuName);
    file->addSeparator();
    file->addMenu(recent);
    fillRecentFiles(editor, recent);
    QObject::connect(&editor.settings(), &EditorSettings::recentFilesChanged, recent,
                     [&editor, recent] { fillRecentFiles(editor, recent); });
    // Another markwell may have changed the list.
    QObject::connect(file, &QMenu::aboutToShow, recent, [&editor, recent] { fillRecentFiles(editor, recent); });
}

QMenu *recentFilesMenu(MainWindow &editor)
{
    QMenu *file = editor.documentMenu(CommandTables::documentFileMenu());
    return file ? file->findChild<QMenu *>(kMenuName, Qt::FindDirectChildrenOnly) : nullptr;
}

void openRecentFile(MainWindow &editor, const QString &path)
{
    // The entry goes only when loading fails and the file does not exist; a file that exists but
    // does not load stays in the list.
    if (!LoadDocumentFile(editor, path) && ::access(fileNameToNative(path).constData(), F_OK) != 0)
        editor.settings().removeRecentFile(path);
}
