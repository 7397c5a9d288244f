#include "selection.h"

#include "../shell/documentwindow.h"
#include "../shell/mainwindow.h"
#include "../shell/textcontrol.h"

bool ReplaceSelection(MainWindow &editor, const QString &text)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return false;
    doc->text()->setSelText(text);
    return true;
}

bool WrapSelection(MainWindow &editor, const QString &open, const QString &close)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return false;
    return ReplaceSelection(editor, open + doc->text()->selText() + close);
}

bool PrefixSelection(MainWindow &editor, const QString &open)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return false;
    return ReplaceSelection(editor, open + doc->text()->selText());
}
