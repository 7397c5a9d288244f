#include "find.h"

#include "../core/text/findstate.h"
#include "../core/text/search.h"
#include "../text/desktop.h"
#include "../text/editor.h"
#include "../text/textcontrol.h"
#include "finddialog.h"
#include "producttitle.h"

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
        return charHit(findInUtf8(bytes, state.searchText, byteAtOrAfter(text, base), matchCase, true));
    }
    const qsizetype lastStart = qMin(base - 2, length);
    if (lastStart < 0)
        return {};
    return charHit(findInUtf8(bytes, state.searchText, byteAtOrBefore(text, lastStart), matchCase, false));
}

} // namespace

FindDialog *openedFindDialog(Editor &editor)
{
    return editor.window()->findChild<FindDialog *>(QStringLiteral("frmFind"), Qt::FindDirectChildrenOnly);
}

void raiseFindDialog(Editor &editor)
{
    if (FindDialog *dialog = openedFindDialog(editor); dialog && dialog->isVisible())
        dialog->raise();
}

void OpenFindDialog(Editor &editor, FindState &state)
{
    QString initial = state.searchText;
    if (TextControl *text = editor.activeText()) {
        const QString selected = text->selText();
        if (!selected.isEmpty())
            initial = selected;
    }
    FindDialog *dialog = openedFindDialog(editor);
    if (!dialog)
        dialog = new FindDialog(editor, state);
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

void SearchActiveDocument(Editor &editor, FindState &state)
{
    TextControl *text = editor.activeText();
    if (!text)
        return;
    const qsizetype base = searchBase(text->selStart(), state.lastHitStart, state.restartAtCaret);
    const CharHit hit = findInControl(*text, state, base);
    if (hit.start >= 0) {
        text->selectRange(hit.start, hit.length);
    } else {
        editor.desktop().messageBox(editor.window(), QStringLiteral("Cannot find \"") + state.searchText + QLatin1Char('"'),
                                    MessageButtons::OkOnly, productTitle());
    }
    state.lastHitStart = text->selStart();
    state.restartAtCaret = false;
}

void findNextMatch(Editor &editor, FindState &state)
{
    if (!state.searchText.isEmpty())
        SearchActiveDocument(editor, state);
    else
        OpenFindDialog(editor, state);
}
