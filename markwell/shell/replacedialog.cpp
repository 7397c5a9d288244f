/*
 * Runs the Replace dialog's three commands. Each command turns the fields into a TextPattern and
 * hands run() two lambdas. run() copies the active control's UTF-8 bytes and selection into a
 * shared Snapshot and starts the SearchJob over it. The work lambda fills an Outcome on the search
 * thread. The done lambda applies that Outcome on the window's thread, but only while the control
 * still exists and has not changed, turning byte offsets back into character positions through
 * selectBytes. While a job runs, busyChanged disables the commands, and hiding the dialog stops
 * the job.
 */
#include "replacedialog.h"

#include "../core/files/loadlimits.h"
#include "../core/text/replace.h"
#include "../text/classicfont.h"
#include "../text/editor.h"
#include "../text/textcontrol.h"
#include "searchjob.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace {

// Gives an empty string for text holding '\n' or '\r', so a selection over several lines never
// becomes the text to find; the caller reads that empty result as the cue to tick "In selection"
// instead.
QString withoutLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ? QString() : text;
}

// A selection as UTF-8 byte offsets, the unit the pattern searches and replaceRanges take.
struct ByteSelection {
    qsizetype from;
    qsizetype to;
};

// Converts each end of the character selection on its own, because characters and bytes need not
// line up: a single two-byte character selected at character 0 gives bytes 0 to 2, not 0 to 1.
ByteSelection selectedBytes(const TextControl &text)
{
    const qsizetype start = text.selStart();
    return {text.bytePosition(start), text.bytePosition(start + text.selLength())};
}

// The inverse of selectedBytes: both byte ends are mapped to character positions and the length is
// taken between them, then the caret is shown.
void selectBytes(TextControl &text, qsizetype from, qsizetype to)
{
    const qsizetype start = text.charPosition(from);
    text.selectRange(start, text.charPosition(to) - start);
    text.showCaret();
}

// Replace All keeps at most this many changes to make one by one; beyond, the whole range is
// written anew at once.
constexpr qsizetype kChangesOneByOne = 1'000'000;

// What a search beside the window found, for the window to apply.
struct Outcome {
    SearchEnd end = SearchEnd::Complete;
    qsizetype line = 0; // where the engine gave up
    // The first match from where the search started.
    std::optional<ByteReplacement> hit;
    bool replacing = false; // Replace: the selection is the hit, to be replaced
    std::optional<ByteReplacement> next;
    ReplacePlan plan;
    QByteArray rewritten; // the whole range with every change made, when there were too many to keep
    LoadRefusal refusal = LoadRefusal::None;
    // Stays -1 unless Replace All reads the system limits; it is used only in the
    // not-enough-memory message.
    qint64 available = -1;

    // Takes how a search ended; false when it did not go through.
    bool took(QByteArrayView text, const SearchRun &run)
    {
        // Replace calls this twice, so the second search's end overwrites the first one's.
        end = run.end;
        // Converts the byte where the engine gave up into a line number for the message shown to
        // the user.
        if (end == SearchEnd::GaveUp)
            line = lineOfByte(text, run.gaveUpAt);
        return end == SearchEnd::Complete;
    }
};

// Rounds up to whole megabytes by adding 2^20 - 1 before the shift: 1 byte gives "1", 1,048,576
// gives "1", 1,048,577 gives "2".
QString megabytes(qint64 bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

} // namespace

// The editor's window is the parent, so existingReplaceDialog can later find this dialog among
// that window's direct children.
ReplaceDialog::ReplaceDialog(Editor &editor)
    : QDialog(editor.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_editor(editor)
{
    // This name is what existingReplaceDialog looks up, so it must stay unique among the window's
    // children.
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(QStringLiteral("Replace"));
    setModal(false);
    setFont(classicSansFont(8.25, true));

    auto field = [this](const QString &caption, const QString &labelName, const QString &editName, QLabel *&label,
                        QLineEdit *&edit) {
        label = new QLabel(caption, this);
        label->setObjectName(labelName);
        edit = new QLineEdit(this);
        edit->setObjectName(editName);
        // A selected text or a long replacement is taken whole, not cut at 32,767 characters.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setMinimumWidth(260);
        label->setBuddy(edit);
    };
    field(QStringLiteral("Fi&nd what:"), QStringLiteral("lblFind"), QStringLiteral("txtFind"), lblFind, txtFind);
    field(QStringLiteral("Re&place with:"), QStringLiteral("lblReplace"), QStringLiteral("txtReplace"), lblReplace, txtReplace);

    auto check = [this](const QString &caption, const QString &name) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(name);
        return box;
    };
    chkCase = check(QStringLiteral("Match &case"), QStringLiteral("chkCase"));
    chkWord = check(QStringLiteral("&Whole word"), QStringLiteral("chkWord"));
    chkRegex = check(QStringLiteral("Regular e&xpression"), QStringLiteral("chkRegex"));
    chkSelection = check(QStringLiteral("In &selection"), QStringLiteral("chkSelection"));

    auto button = [this](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    cmdFindNext = button(QStringLiteral("&Find Next"), QStringLiteral("cmdFindNext"));
    cmdFindNext->setDefault(true);
    cmdReplace = button(QStringLiteral("&Replace"), QStringLiteral("cmdReplace"));
    cmdReplaceAll = button(QStringLiteral("Replace &All"), QStringLiteral("cmdReplaceAll"));
    cmdClose = button(QStringLiteral("Close"), QStringLiteral("cmdClose"));
    cmdStop = button(QStringLiteral("Stop"), QStringLiteral("cmdStop"));
    // Stop keeps its room while hidden, so the fixed-size dialog does not change size when Stop
    // appears during a long search.
    QSizePolicy keepRoom = cmdStop->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    cmdStop->setSizePolicy(keepRoom);
    cmdStop->hide();
    // A child of the dialog, so it is destroyed with it; its destructor joins the thread and never
    // calls `done`.
    m_job = new SearchJob(this);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblFind, 0, 0);
    grid->addWidget(txtFind, 0, 1, 1, 2);
    grid->addWidget(lblReplace, 1, 0);
    grid->addWidget(txtReplace, 1, 1, 1, 2);
    grid->addWidget(chkCase, 2, 1);
    grid->addWidget(chkWord, 2, 2);
    grid->addWidget(chkRegex, 3, 1);
    grid->addWidget(chkSelection, 3, 2);
    grid->addWidget(lblStatus, 4, 0, 1, 3);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdFindNext, cmdReplace, cmdReplaceAll, cmdClose, cmdStop})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // The dialog takes exactly the layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtFind, txtReplace);
    setTabOrder(txtReplace, chkCase);
    setTabOrder(chkCase, chkWord);
    setTabOrder(chkWord, chkRegex);
    setTabOrder(chkRegex, chkSelection);
    setTabOrder(chkSelection, cmdFindNext);
    setTabOrder(cmdFindNext, cmdReplace);
    setTabOrder(cmdReplace, cmdReplaceAll);
    setTabOrder(cmdReplaceAll, cmdClose);

    // The three commands need both a text to find and no job under way; connecting to textChanged
    // and busyChanged re-evaluates whenever either condition changes.
    auto enableCommands = [this] {
        const bool any = !txtFind->text().isEmpty() && !m_job->isRunning();
        for (QPushButton *b : {cmdFindNext, cmdReplace, cmdReplaceAll})
            b->setEnabled(any);
    };
    enableCommands();
    connect(txtFind, &QLineEdit::textChanged, this, enableCommands);
    connect(this, &ReplaceDialog::busyChanged, this, enableCommands);
    connect(m_job, &SearchJob::progress, this, &ReplaceDialog::showProgress);
    connect(cmdStop, &QPushButton::clicked, m_job, &SearchJob::stop);
    connect(cmdFindNext, &QPushButton::clicked, this, &ReplaceDialog::findNext);
    connect(cmdReplace, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
    // Escape rejects, which closes the dialog as this button does.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

ReplaceDialog::~ReplaceDialog() = default;

bool ReplaceDialog::isBusy() const
{
    return m_job->isRunning();
}

// Closing or hiding the dialog ends a long search. The job still collects, and its `done` reports
// "Stopped." in the hidden dialog.
void ReplaceDialog::hideEvent(QHideEvent *event)
{
    m_job->stop();
    QDialog::hideEvent(event);
}

// A one-line selection replaces the find text. A selection over several lines leaves the find text
// alone and ticks "In selection". No selection unticks it. Without an active control the fields
// stay as they were, and the status is cleared either way.
void ReplaceDialog::openForActiveDocument()
{
    if (TextControl *text = m_editor.activeText()) {
        const QString selected = text->selText();
        const QString oneLine = withoutLineBreak(selected);
        if (!oneLine.isEmpty())
            txtFind->setText(oneLine);
        chkSelection->setChecked(!selected.isEmpty() && oneLine.isEmpty());
    }
    say(QString());
    show();
    raise();
    activateWindow();
    txtFind->selectAll();
    txtFind->setFocus();
}

void ReplaceDialog::say(const QString &text)
{
    lblStatus->setText(text);
}

QString ReplaceDialog::notFound() const
{
    return QStringLiteral("Cannot find \"") + txtFind->text() + QLatin1Char('"');
}

// Reports a regular-expression error with a 1-based position and puts the field's cursor at the
// 0-based offset: offset 4 shows "at character 5" with the cursor before the fifth character. An
// empty pattern gives nothing and shows no message.
std::optional<TextPattern> ReplaceDialog::pattern()
{
    TextPattern p(ReplaceQuery{txtFind->text(), txtReplace->text(), chkCase->isChecked(), chkWord->isChecked(),
                               chkRegex->isChecked()});
    if (const auto &error = p.error()) {
        QString text = QStringLiteral("The regular expression cannot be used: ") + error->message;
        if (error->offset >= 0) {
            text += QStringLiteral(" (at character ") + QString::number(error->offset + 1) + QLatin1Char(')');
            txtFind->setCursorPosition(int(error->offset));
        }
        say(text + QLatin1Char('.'));
        return std::nullopt;
    }
    if (p.isEmpty())
        return std::nullopt;
    return p;
}

// Only two endings are described: Stopped, and otherwise the engine's limit at `line`. A Complete
// end must not be passed here.
QString ReplaceDialog::unfinished(SearchEnd end, qsizetype line, bool replacing) const
{
    QString text = end == SearchEnd::Stopped
                       ? QStringLiteral("Stopped.")
                       : QStringLiteral("The regular expression could not be evaluated at line ") + QString::number(line)
                             + QStringLiteral(": matching it there goes beyond the engine's limits.");
    if (replacing)
        text += QStringLiteral(" Nothing was replaced.");
    return text;
}

struct ReplaceDialog::Snapshot {
    QByteArray bytes;
    qsizetype selFrom = 0;
    qsizetype selTo = 0;
};

// Returns without doing anything when there is no active control or a job is still running, so at
// most one search is under way per dialog.
void ReplaceDialog::run(qsizetype from, qsizetype to, std::function<void(const Snapshot &, SearchRun &)> work,
                        std::function<void(TextControl &)> done)
{
    TextControl *text = m_editor.activeText();
    if (!text || m_job->isRunning())
        return;
    // The Snapshot is copied once and shared with the work by a shared_ptr, so the thread reads
    // its own bytes while the user goes on editing the control.
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->bytes = text->utf8View().toByteArray();
    const ByteSelection sel = selectedBytes(*text);
    snapshot->selFrom = sel.from;
    snapshot->selTo = sel.to;
    m_text = text;
    // Reset before every run; the connection below sets it on any edit and also stops the job, so
    // `done` never applies offsets worked out on an outdated copy.
    m_textChanged = false;
    m_from = from < 0 ? sel.from : from;
    // m_from and m_to only drive the progress percentage.
    m_to = to < 0 ? snapshot->bytes.size() : to;
    const QMetaObject::Connection watch = connect(text, &TextControl::changed, this, [this] {
        // What is found no longer fits the text.
        m_textChanged = true;
        m_job->stop();
    });
    // `done` first undoes what start set up: it disconnects the watch, hides Stop and emits
    // busyChanged so the commands come back. m_text is null when the control was destroyed
    // meanwhile.
    m_job->start([snapshot, work = std::move(work)](SearchRun &r) { work(*snapshot, r); },
                 [this, watch, done = std::move(done)] {
                     disconnect(watch);
                     cmdStop->hide();
                     emit busyChanged();
                     if (!m_text || m_textChanged) {
                         say(QStringLiteral("The document changed during the search. Nothing was replaced."));
                         return;
                     }
                     done(*m_text);
                 });
    // Nothing to press meanwhile but Stop and Close.
    if (m_job->isRunning())
        emit busyChanged();
}

// Worked example: m_from 1000, m_to 5000 and reached 2000 give 1000 * 100 / 4000 = 25%. A span of
// at least 1 avoids dividing by zero on an empty range, and clamping keeps the result between 0%
// and 100%.
void ReplaceDialog::showProgress()
{
    const qsizetype span = qMax<qsizetype>(1, m_to - m_from);
    const qsizetype done = qBound<qsizetype>(0, m_job->reached() - m_from, span);
    cmdStop->show();
    say(QStringLiteral("Searching... ") + QString::number(done * 100 / span) + QLatin1Char('%'));
}

// Ignores "In selection": it always searches from the end of the selection to the end of the
// document.
void ReplaceDialog::findNext()
{
    std::optional<TextPattern> p = pattern();
    if (!m_editor.activeText() || !p)
        return;
    auto pat = std::make_shared<TextPattern>(std::move(*p));
    auto out = std::make_shared<Outcome>();
    run(-1, -1,
        [pat, out](const Snapshot &s, SearchRun &r) {
            // From the end of the selection; an empty match where the caret already stands is
            // the one just found, not the next.
            out->hit = pat->findNext(s.bytes, s.selTo, s.bytes.size(), s.selFrom == s.selTo, &r);
            out->took(s.bytes, r);
        },
        [this, out](TextControl &text) {
            if (out->end != SearchEnd::Complete) {
                say(unfinished(out->end, out->line, false));
            } else if (out->hit) {
                selectBytes(text, out->hit->from, out->hit->to);
                say(QString());
            } else {
                say(notFound());
            }
        });
}

// Searches from the start of the selection. The selection counts as a match only when the first
// match found there covers exactly the selected bytes; any other result is merely selected, to be
// replaced on the next press.
void ReplaceDialog::replace()
{
    std::optional<TextPattern> p = pattern();
    if (!m_editor.activeText() || !p)
        return;
    auto pat = std::make_shared<TextPattern>(std::move(*p));
    auto out = std::make_shared<Outcome>();
    run(-1, -1,
        [pat, out](const Snapshot &s, SearchRun &r) {
            out->hit = pat->findNext(s.bytes, s.selFrom, s.bytes.size(), false, &r);
            if (!out->took(s.bytes, r) || !out->hit || out->hit->from != s.selFrom || out->hit->to != s.selTo)
                return;
            // The selection is a match: the next one is looked for in the text as it will be.
            out->replacing = true;
            // The next match is looked for in a replaced copy, starting at the end of the
            // replacement. For an empty match, the empty match at that very place is passed over
            // so the same spot is not found again.
            QByteArray after = s.bytes;
            after.replace(out->hit->from, out->hit->to - out->hit->from, out->hit->text);
            out->next = pat->findNext(after, out->hit->from + out->hit->text.size(), after.size(),
                                      out->hit->from == out->hit->to, &r);
            out->took(after, r);
        },
        [this, out](TextControl &text) {
            if (!out->replacing) {
                if (out->end != SearchEnd::Complete) {
                    say(unfinished(out->end, out->line, false));
                } else if (!out->hit) {
                    say(notFound());
                } else {
                    // The selection is not a match: show the next one first, to be replaced on the next press.
                    selectBytes(text, out->hit->from, out->hit->to);
                    say(QString());
                }
                return;
            }
            const ByteReplacement &hit = *out->hit;
            // A match that is its own replacement is passed over, leaving no undo step.
            if (text.utf8View().sliced(hit.from, hit.to - hit.from) != QByteArrayView(hit.text))
                text.replaceRanges({hit});
            // Past the replacement; after an empty match also past the place it stood.
            const qsizetype after = hit.from + hit.text.size();
            // Here `end` belongs to the search for the next match, so the replacement above is
            // already made; the caret is left just after it.
            if (out->end != SearchEnd::Complete) {
                selectBytes(text, after, after);
                say(unfinished(out->end, out->line, false));
            } else if (out->next) {
                selectBytes(text, out->next->from, out->next->to);
                say(QString());
            } else {
                selectBytes(text, after, after);
                say(notFound());
            }
        });
}

// The selection limits the range only when the box is ticked and something is selected; otherwise
// the whole document is used, from byte 0 to byteLength().
void ReplaceDialog::replaceAll()
{
    TextControl *text = m_editor.activeText();
    std::optional<TextPattern> p = pattern();
    if (!text || !p)
        return;
    const ByteSelection sel = selectedBytes(*text);
    const bool inSelection = chkSelection->isChecked() && sel.to > sel.from;
    const qsizetype from = inSelection ? sel.from : 0;
    const qsizetype to = inSelection ? sel.to : text->byteLength();
    auto pat = std::make_shared<TextPattern>(std::move(*p));
    auto out = std::make_shared<Outcome>();
    run(from, to,
        [pat, out, from, to](const Snapshot &s, SearchRun &r) {
            // Counted first, keeping nothing large: a replacement that would not fit is refused
            // before any memory is spent on it.
            out->plan = pat->plan(s.bytes, from, to, kChangesOneByOne, &r);
            if (!out->took(s.bytes, r) || out->plan.changes == 0)
                return;
            const LoadLimits limits = systemLoadLimits();
            out->available = limits.availableMemory;
            out->refusal = checkLoadSize(out->plan.resultBytes, false, limits);
            // A refused size, or a plan that kept its ranges one by one, needs no rewritten copy;
            // only a plan with too many changes to keep builds the whole range anew.
            if (out->refusal != LoadRefusal::None || out->plan.kept())
                return;
            out->rewritten = pat->replaced(s.bytes, from, to, nullptr, &r);
            out->took(s.bytes, r);
        },
        [this, out, from, to](TextControl &text) {
            const ReplacePlan &plan = out->plan;
            if (out->end != SearchEnd::Complete) {
                say(unfinished(out->end, out->line, true));
                return;
            }
            if (plan.matches == 0) {
                say(notFound());
                return;
            }
            if (plan.changes == 0) {
                say(QStringLiteral("Nothing was replaced: every match is the same as its replacement."));
                return;
            }
            switch (out->refusal) {
            case LoadRefusal::TooLarge:
                say(QStringLiteral("Replacing them all would make the text ") + megabytes(plan.resultBytes)
                    + QStringLiteral(" MB, more than ") + megabytes(kMaxTextBytes)
                    + QStringLiteral(" MB, the most a document can hold. Nothing was replaced."));
                return;
            case LoadRefusal::NotEnoughMemory:
                // The memory asked for is resultBytes times kLoadMemoryFactor, set against what
                // the system reported as available when the work ran.
                say(QStringLiteral("Replacing them all takes at least ")
                    + megabytes(plan.resultBytes * kLoadMemoryFactor) + QStringLiteral(" MB of memory, and only ")
                    + megabytes(out->available) + QStringLiteral(" MB are available. Nothing was replaced."));
                return;
            case LoadRefusal::None:
                break;
            }
            // Both branches make a single replaceRanges call: either every kept change, or one
            // replacement of the whole searched range by the rewritten bytes.
            if (plan.kept())
                text.replaceRanges(plan.ranges);
            else
                text.replaceRanges({ByteReplacement{from, to, out->rewritten}});
            say(plan.changes == 1 ? QStringLiteral("Replaced 1 occurrence.")
                                  : QStringLiteral("Replaced ") + QString::number(plan.changes)
                                        + QStringLiteral(" occurrences."));
        });
}

// Looks only at the window's direct children named "frmReplace", so it gives nullptr until
// openReplaceDialog has made the dialog.
ReplaceDialog *existingReplaceDialog(Editor &editor)
{
    return editor.window()->findChild<ReplaceDialog *>(QStringLiteral("frmReplace"), Qt::FindDirectChildrenOnly);
}

// Reuses the one dialog, so the text typed and the boxes ticked stay from one opening to the next.
void openReplaceDialog(Editor &editor)
{
    ReplaceDialog *dialog = existingReplaceDialog(editor);
    if (!dialog)
        dialog = new ReplaceDialog(editor);
    dialog->openForActiveDocument();
}
