#include "find.h"

#include "../core/text/findstate.h"
#include "../core/text/search.h"
#include "../text/desktop.h"
#include "../text/editor.h"
#include "../text/textcontrol.h"
#include "finddialog.h"
#include "producttitle.h"
#include "searchjob.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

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

// A search of the document's bytes from byte `bound`, as findInUtf8 does it, made in pieces
// so that a stop is seen between them. With a deadline it also ends when that has passed
// between two pieces: `resume` is then the bound to go on from, and -1 otherwise.
Utf8Hit findInPieces(QByteArrayView bytes, const Utf8Needle &needle, qsizetype needleChars, qsizetype bound,
                     bool down, SearchRun &run, const QDeadlineTimer *deadline = nullptr, qsizetype *resume = nullptr)
{
    constexpr qsizetype kPiece = qsizetype(4) << 20;
    if (resume)
        *resume = -1;
    auto outOfTime = [&](qsizetype next) {
        if (!deadline || !deadline->hasExpired())
            return false;
        *resume = next;
        return true;
    };
    // A hit is at most four bytes a character long.
    const qsizetype reach = 4 * needleChars;
    if (down) {
        for (qsizetype from = qMax<qsizetype>(bound, 0); from < bytes.size(); from += kPiece) {
            if (run.stopRequested()) {
                run.end = SearchEnd::Stopped;
                return {};
            }
            if (outOfTime(from))
                return {};
            run.reached->store(from, std::memory_order_relaxed);
            const qsizetype pieceEnd = qMin(bytes.size(), from + kPiece);
            const Utf8Hit hit = needle.findDown(bytes.first(qMin(bytes.size(), pieceEnd + reach)), from);
            if (hit.start >= 0 && hit.start < pieceEnd)
                return hit;
        }
        return {};
    }
    for (qsizetype last = qMin(bound, bytes.size() - 1); last >= 0; last -= kPiece) {
        if (run.stopRequested()) {
            run.end = SearchEnd::Stopped;
            return {};
        }
        if (outOfTime(last))
            return {};
        run.reached->store(bytes.size() - last, std::memory_order_relaxed);
        // A hit's first byte never continues a character, so a piece may start anywhere.
        const qsizetype pieceStart = qMax<qsizetype>(0, last - kPiece + 1);
        Utf8Hit hit = needle.findUp(bytes.sliced(pieceStart), last - pieceStart);
        if (hit.start >= 0) {
            hit.start += pieceStart;
            return hit;
        }
    }
    return {};
}

// The Find searches of one editor: one at a time, beside the window, with a small window that
// shows how far a long one got and stops it.
class FindRunner : public QObject
{
    Q_OBJECT
public:
    explicit FindRunner(QWidget *window)
        : QObject(window)
        , m_job(new SearchJob(this))
    {
        setObjectName(QStringLiteral("findRunner"));
        connect(m_job, &SearchJob::progress, this, &FindRunner::showProgress);
    }

    SearchJob &job() { return *m_job; }
    // Shows how far a search over `total` bytes got, and a Stop button.
    void setTotal(qsizetype total) { m_total = qMax<qsizetype>(1, total); }
    void hideProgress()
    {
        if (m_progress)
            m_progress->hide();
    }

private:
    void showProgress()
    {
        if (!m_progress) {
            m_progress = new QDialog(static_cast<QWidget *>(parent()),
                                     Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            m_progress->setObjectName(QStringLiteral("frmSearching"));
            m_progress->setWindowTitle(QStringLiteral("Find"));
            m_label = new QLabel(m_progress);
            m_label->setObjectName(QStringLiteral("lblProgress"));
            auto *stop = new QPushButton(QStringLiteral("Stop"), m_progress);
            stop->setObjectName(QStringLiteral("cmdStop"));
            auto *layout = new QHBoxLayout(m_progress);
            layout->addWidget(m_label, 1);
            layout->addWidget(stop);
            connect(stop, &QPushButton::clicked, m_job, &SearchJob::stop);
        }
        m_label->setText(QStringLiteral("Searching... ")
                         + QString::number(qBound<qsizetype>(0, m_job->reached(), m_total) * 100 / m_total)
                         + QLatin1Char('%'));
        m_progress->show();
    }

    SearchJob *m_job;
    QPointer<QDialog> m_progress;
    QLabel *m_label = nullptr;
    qsizetype m_total = 1;
};

FindRunner &findRunner(Editor &editor)
{
    auto *runner = editor.window()->findChild<FindRunner *>(QStringLiteral("findRunner"), Qt::FindDirectChildrenOnly);
    return runner ? *runner : *new FindRunner(editor.window());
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
    FindRunner &runner = findRunner(editor);
    if (runner.job().isRunning())
        return;
    const qsizetype base = searchBase(text->selStart(), state.lastHitStart, state.restartAtCaret);
    const qsizetype length = text->textLength();
    const bool down = state.direction != 0;
    // Where the hit may start, as a byte; -1 when nothing is left in that direction.
    qsizetype bound = -1;
    if (down && base <= length)
        bound = byteAtOrAfter(*text, base);
    const qsizetype lastStart = qMin(base - 2, length);
    if (!down && lastStart >= 0)
        bound = byteAtOrBefore(*text, lastStart);

    const QString needle = state.searchText;
    const bool matchCase = state.matchCase != 0;
    // Shows what was found, as the document stands.
    auto apply = [&editor, &state](TextControl *text, const Utf8Hit &hit) {
        if (hit.start >= 0) {
            const qsizetype start = text->charPosition(hit.start);
            text->selectRange(start, text->charPosition(hit.start + hit.bytes) - start);
        } else {
            editor.desktop().messageBox(editor.window(), QStringLiteral("Cannot find \"") + state.searchText + QLatin1Char('"'),
                                        MessageButtons::OkOnly, productTitle());
        }
        state.lastHitStart = text->selStart();
        state.restartAtCaret = false;
    };
    if (bound < 0 || needle.isEmpty()) {
        apply(text, {});
        return;
    }

    // Searched where it stands first, with no copy: nearly every search ends within this
    // time. A longer one goes on beside the window over a copy, from where this one stopped.
    constexpr int kInPlaceMs = 150;
    auto prepared = std::make_shared<const Utf8Needle>(needle, matchCase);
    std::atomic<qsizetype> reachedHere{0};
    SearchRun here;
    here.reached = &reachedHere;
    const QDeadlineTimer deadline(kInPlaceMs);
    qsizetype resume = -1;
    const Utf8Hit hit = findInPieces(text->utf8View(), *prepared, needle.size(), bound, down, here, &deadline, &resume);
    if (resume < 0) {
        apply(text, hit);
        return;
    }

    struct Search {
        QByteArray bytes; // a copy: the document may change while it is searched
        Utf8Hit hit;
        SearchEnd end = SearchEnd::Complete;
    };
    auto search = std::make_shared<Search>();
    search->bytes = text->utf8View().toByteArray();
    QPointer<TextControl> searched = text;
    auto changed = std::make_shared<bool>(false);
    const QMetaObject::Connection watch = QObject::connect(text, &TextControl::changed, &runner, [changed, &runner] {
        *changed = true;
        runner.job().stop();
    });
    runner.setTotal(search->bytes.size());
    runner.job().start(
        [search, prepared, needleChars = needle.size(), resume, down](SearchRun &run) {
            search->hit = findInPieces(search->bytes, *prepared, needleChars, resume, down, run);
            search->end = run.end;
        },
        [&runner, search, searched, changed, watch, apply] {
            QObject::disconnect(watch);
            runner.hideProgress();
            // Stopped, or the document changed or went away: nothing found is applied.
            if (!searched || *changed || search->end != SearchEnd::Complete)
                return;
            apply(searched.data(), search->hit);
        });
}

void findNextMatch(Editor &editor, FindState &state)
{
    if (!state.searchText.isEmpty())
        SearchActiveDocument(editor, state);
    else
        OpenFindDialog(editor, state);
}

#include "find.moc"
