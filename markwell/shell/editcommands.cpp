/*
 * Clipboard, Delete and Select All act on the editor's active text control and do nothing when
 * there is none. Selection positions and lengths are counted in UTF-16 units. DeleteForward reads
 * the character after the caret from the control's UTF-8 bytes to find how many units to select
 * before it deletes.
 */
#include "editcommands.h"

#include "../text/desktop.h"
#include "../text/textcontrol.h"
#include "../text/editor.h"
#include "../core/text/utf8.h"

void CutToClipboard(Editor &editor)
{
    TextControl *text = editor.activeText();
    if (!text)
        return;
    editor.desktop().setClipboardText(text->selText());
    text->setSelText(QString());
}

void CopyToClipboard(Editor &editor)
{
    TextControl *text = editor.activeText();
    if (!text)
        return;
    editor.desktop().setClipboardText(text->selText());
}

void PasteFromClipboard(Editor &editor)
{
    TextControl *text = editor.activeText();
    if (!text)
        return;
    text->setSelTextExact(editor.desktop().clipboardText());
}

void DeleteForward(Editor &editor)
{
    TextControl *text = editor.activeText();
    if (!text)
        return;
    const qsizetype start = text->selStart();
    // With the selection starting at the end of the text there is nothing to delete, whether or
    // not anything is selected.
    if (start == text->textLength())
        return;
    if (text->selLength() == 0) {
        // One character: a carriage return takes the line feed right behind it along, and
        // a character beyond the BMP is two UTF-16 units.
        const QByteArrayView bytes = text->utf8View();
        const qsizetype at = text->bytePosition(start);
        const auto lead = static_cast<unsigned char>(bytes[at]);
        qsizetype length = 1;
        // For example "\r\n" selects 2 units. Any other lead byte gets its unit count from
        // utf16UnitsOfLead.
        if (lead == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            length = 2;
        else
            length = utf16UnitsOfLead(lead);
        text->selectRange(start, length);
    }
    // With a selection, the selection itself is what gets deleted.
    text->setSelText(QString());
}

void SelectAllText(Editor &editor)
{
    TextControl *text = editor.activeText();
    if (!text)
        return;
    text->selectRange(0, text->textLength());
}
