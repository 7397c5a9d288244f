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
    // The whole text becomes PageSkeletonText(text). Only the two ends change, so they are
    // written there, as one undo step, without copying a large document.
    TextControl *text = doc->text();
    text->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    text->selectRange(text->textLength(), 0);
    text->setSelText(PageSkeletonTail());
    text->selectRange(0, 0);
    text->setSelText(PageSkeletonHead());
    text->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    text->selectRange(text->textLength(), 0);
}

void InsertDateTime(MainWindow &editor)
{
    ReplaceSelection(editor, DateTimeText(editor.desktop().now()));
}
