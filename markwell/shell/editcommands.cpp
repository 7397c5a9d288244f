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
        // One character: a carriage return takes the line feed right behind it along, and
        // a character beyond the BMP is two UTF-16 units.
        const QByteArrayView bytes = text->utf8View();
        const qsizetype at = text->bytePosition(start);
        const auto lead = static_cast<unsigned char>(bytes[at]);
        qsizetype length = 1;
        if (lead == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            length = 2;
        else if (lead >= 0xF0)
            length = 2;
        text->selectRange(start, length);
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
