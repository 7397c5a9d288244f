#include "elementcommands.h"

#include "elementtext.h"
#include "selection.h"
#include "../shell/desktop.h"
#include "../shell/documentwindow.h"
#include "../shell/mainwindow.h"
#include "../shell/textcontrol.h"

void InsertPageSkeleton(MainWindow &editor)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return;
    doc->text()->setWholeText(PageSkeletonText(doc->text()->wholeText()));
}

void InsertDateTime(MainWindow &editor)
{
    ReplaceSelection(editor, DateTimeText(editor.desktop().now()));
}
