#include "editcommands.h"

#include "desktop.h"
#include "documentwindow.h"
#include "mainwindow.h"
#include "textcontrol.h"

void CutToClipboard(MainWindow &editor)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return;
    editor.desktop().setClipboardText(doc->text()->selText());
    doc->text()->setSelText(QString());
}

void CopyToClipboard(MainWindow &editor)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return;
    editor.desktop().setClipboardText(doc->text()->selText());
}

void PasteFromClipboard(MainWindow &editor)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return;
    doc->text()->setSelText(editor.desktop().clipboardText());
}

void DeleteForward(MainWindow &editor)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return;
    TextControl *text = doc->text();
    const qsizetype start = text->selStart();
    if (start == text->textLength())
        return;
    if (text->selLength() == 0) {
        // A carriage return goes together with the line feed behind it.
        text->selectRange(start, 1);
        if (text->selText() == QLatin1String("\r")) {
            text->selectRange(start, 2);
            if (text->selText() != QLatin1String("\r\n"))
                text->selectRange(start, 1);
        }
    }
    text->setSelText(QString());
}

void SelectAllText(MainWindow &editor)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return;
    doc->text()->selectRange(0, doc->text()->textLength());
}
