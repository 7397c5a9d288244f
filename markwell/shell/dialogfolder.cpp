/*
 * Chooses the start folder for the open and save dialogs and runs them through the main window's
 * shared CommonDialog. After each dialog that returns a file name, the folder of that file is
 * stored in the settings, so the next dialog can start there.
 */
#include "dialogfolder.h"

#include "../text/desktop.h"
#include "documentwindow.h"
#include "../core/app/editorsettings.h"
#include "mainwindow.h"

#include <QDir>
#include <QFileInfo>

QString dialogStartFolder(MainWindow &editor)
{
    if (DocumentWindow *doc = editor.activeDocument(); doc && !doc->filePath().isEmpty()) {
        const QString folder = QFileInfo(doc->filePath()).absolutePath();
        // The document's folder may have been removed since the file was loaded, so it is checked
        // before use.
        if (QFileInfo(folder).isDir())
            return folder;
    }
    const QString last = editor.settings().lastDialogFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QDir::homePath();
}

bool showFileDialog(MainWindow &editor, FileDialogKind kind)
{
    CommonDialog &cd = editor.commonDialog();
    cd.initDir = dialogStartFolder(editor);
    const bool chosen = kind == FileDialogKind::Open ? editor.desktop().showOpen(&editor, cd)
                                                     : editor.desktop().showSave(&editor, cd);
    // A cancelled dialog, or one with an empty name, leaves the stored folder as it was.
    if (chosen && !cd.fileName.isEmpty())
        editor.settings().setLastDialogFolder(QFileInfo(cd.fileName).absolutePath());
    return chosen;
}
