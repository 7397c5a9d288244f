#include "selection.h"

#include "../text/textcontrol.h"
#include "../text/editor.h"

bool ReplaceSelection(Editor &editor, const QString &text)
{
    TextControl *doc = editor.activeText();
    if (!doc)
        return false;
    doc->setSelText(text);
    return true;
}

bool WrapSelection(Editor &editor, const QString &open, const QString &close)
{
    TextControl *doc = editor.activeText();
    if (!doc)
        return false;
    // The pieces are written at the two ends of the selection, which itself stays as it
    // stands, line ends included; the whole is one undo step.
    const qsizetype start = doc->selStart();
    const qsizetype end = start + doc->selLength();
    qsizetype behind = 0;
    {
        UndoGroup group(*doc);
        doc->selectRange(end, 0);
        doc->setSelText(close);
        behind = doc->selStart();
        doc->selectRange(start, 0);
        doc->setSelText(open);
        behind += doc->selStart() - start;
    }
    doc->selectRange(behind, 0);
    doc->showCaret();
    return true;
}

bool prefixSelection(Editor &editor, const QString &open)
{
    return WrapSelection(editor, open, QString());
}
