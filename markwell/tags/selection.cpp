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
    return ReplaceSelection(editor, open + doc->selText() + close);
}

bool PrefixSelection(Editor &editor, const QString &open)
{
    TextControl *doc = editor.activeText();
    if (!doc)
        return false;
    return ReplaceSelection(editor, open + doc->selText());
}
