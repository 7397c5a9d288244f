#include "find.h"

#include "../text/desktop.h"
#include "documentwindow.h"
#include "finddialog.h"
#include "mainwindow.h"
#include "../core/search.h"
#include "../text/textcontrol.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

struct CharHit {
    qsizetype start = -1;
    qsizetype length = 0;
};

// The byte position of a character position, moved forwards (or backwards) to the next
// character boundary when it falls inside a surrogate pair.
qsizetype byteAtOrAfter(const TextControl &text, qsizetype pos)
{
    const qsizetype at = text.bytePosition(pos);
    if (text.charPosition(at) == pos)
        return at;
    return text.bytePosition(pos - 1) + 4; // the pair's four bytes
}

qsizetype byteAtOrBefore(const TextControl &text, qsizetype pos)
{
    const qsizetype at = text.bytePosition(pos);
    if (text.charPosition(at) == pos)
        return at;
    return text.bytePosition(pos - 1);
}

// Searches the bytes the control holds, so that a large document is neither copied nor
// converted; only the hit's position is turned into characters.
CharHit findInControl(const TextControl &text, const FindState &state, qsizetype base)
{
    const QByteArrayView bytes = text.utf8View();
    const qsizetype length = text.textLength();
    const bool matchCase = state.matchCase != 0;
    auto charHit = [&text](const Utf8Hit &hit) {
        if (hit.start < 0)
            return CharHit{};
        const qsizetype start = text.charPosition(hit.start);
        return CharHit{start, text.charPosition(hit.start + hit.bytes) - start};
    };
    if (state.direction != 0) {
        if (base > length)
            return {};
        return charHit(FindInUtf8(bytes, state.searchText, byteAtOrAfter(text, base), matchCase, true));
    }
    const qsizetype lastStart = qMin(base - 2, length);
    if (lastStart < 0)
        return {};
    return charHit(FindInUtf8(bytes, state.searchText, byteAtOrBefore(text, lastStart), matchCase, false));
}

} // namespace

FindDialog *OpenedFindDialog(MainWindow &editor)
{
    return editor.findChild<FindDialog *>(QStringLiteral("frmFind"), Qt::FindDirectChildrenOnly);
}

void OpenFindDialog(MainWindow &editor)
{
    FindState &state = editor.findState();
    QString initial = state.searchText;
    if (DocumentWindow *doc = editor.activeDocument()) {
        const QString selected = doc->text()->selText();
        if (!selected.isEmpty())
            initial = selected;
    }
    FindDialog *dialog = OpenedFindDialog(editor);
    if (!dialog)
        dialog = new FindDialog(editor);
    dialog->Text1->setText(initial);
    state.restartAtCaret = true;
    if (state.matchCase != 0)
        dialog->chkCase->setChecked(true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->Text1->selectAll();
    dialog->Text1->setFocus();
}

void SearchActiveDocument(MainWindow &editor)
{
    DocumentWindow *doc = editor.activeDocument();
    if (!doc)
        return;
    FindState &state = editor.findState();
    TextControl *text = doc->text();
    const qsizetype base = SearchBase(text->selStart(), state.lastHitStart, state.restartAtCaret);
    const CharHit hit = findInControl(*text, state, base);
    if (hit.start >= 0) {
        text->selectRange(hit.start, hit.length);
    } else {
        editor.desktop().messageBox(&editor, QStringLiteral("Cannot find \"") + state.searchText + QLatin1Char('"'),
                                    Desktop::kOkOnly, QStringLiteral("Markwell"));
    }
    state.lastHitStart = text->selStart();
    state.restartAtCaret = false;
}

void FindNext(MainWindow &editor)
{
    if (!editor.findState().searchText.isEmpty())
        SearchActiveDocument(editor);
    else
        OpenFindDialog(editor);
}
