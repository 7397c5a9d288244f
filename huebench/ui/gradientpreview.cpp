/*
 * Writes a gradient into a text edit as runs of plain text, each in one colour and the chosen
 * face. Undo is off and a single edit block is used, so a refill leaves no undo history.
 */
#include "gradientpreview.h"

#include "uikit.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace huebench {

void fillPreview(QTextEdit &preview, const QString &text, const Gradient &gradient,
                 const QString &face)
{
    QTextDocument *document = preview.document();
    document->setUndoRedoEnabled(false);
    preview.clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    QTextCharFormat format;
    format.setFontFamilies(QStringList{face});
    // Neighbours of one colour go in as one run: the colours change at most 766 times,
    // however long the text.
    const QList<Gradient::Character> &chars = gradient.characters;
    for (qsizetype k = 0; k < chars.size();) {
        // For example, starts 0, 1 and 2 of length 1 coloured A, A, B give two runs: text [0,2) in
        // A and [2,3) in B.
        qsizetype last = k;
        while (last + 1 < chars.size() && chars[last + 1].colour == chars[k].colour)
            ++last;
        const qsizetype from = chars[k].start;
        const qsizetype to = chars[last].start + chars[last].length;
        format.setForeground(toQColor(chars[k].colour));
        cursor.insertText(text.mid(from, to - from), format);
        k = last + 1;
    }
    cursor.endEditBlock();
    // A fresh cursor at the document's start leaves the view at the top.
    preview.setTextCursor(QTextCursor(document));
}

} // namespace huebench
