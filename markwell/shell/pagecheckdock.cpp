/*
 * Runs HTML Tidy on a document's text in a background worker and lists the problems it reports in
 * a dock below the frame. Each watched TextControl has a State in m_states. A check copies the
 * text and starts a Job on a pool limited to one thread, and the worker posts finished back to the
 * dock's thread. finished finds the job among the states, marks the problem lines in the text and
 * refreshes the list. An edit cancels a running check and marks an earlier result outdated, while
 * the Stop button cancels without that mark. refresh always redraws for m_shown, which follows the
 * active document window.
 */
#include "pagecheckdock.h"

#include "../core/html/pagecheckprocess.h"
#include "../text/textcontrol.h"
#include "documentwindow.h"
#include "mainwindow.h"
#include "tagtools.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kDockName = QStringLiteral("dockPageCheck");
enum Column { LineColumn, ColumnColumn, SeverityColumn, MessageColumn };
// Line and column are kept as data on the Line cell, so goTo can read them even where the cell's
// text is empty.
constexpr int kLineRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;
} // namespace

// A check under way: the checker's process, shared with the worker that runs it.
struct PageCheckDock::Job {
    PageCheckProcess process;
    bool cancelled = false; // its result is not wanted
    // Bytes handed to the checker; updateProgress compares the bytes sent against it.
    qsizetype size = 0;

    void cancel()
    {
        // The flag is set before the process stops, so a result the worker still posts is ignored
        // by finished.
        cancelled = true;
        process.stop();
    }
};

struct PageCheckDock::State {
    // Shared with the worker's lambda and the queued call, so the job outlives a state that is
    // dropped while it runs.
    std::shared_ptr<Job> job; // the check under way, if any
    // The state holds a completed check's result.
    bool checked = false;
    // The text was edited after its last result or stopped check.
    bool outdated = false;
    bool stopped = false; // the last check was stopped by an edit
    QString stopReason;   // why the last check ended without a result
    PageCheck result;
};

PageCheckDock::PageCheckDock(MainWindow &editor)
    : QDockWidget(QStringLiteral("Page Check"), &editor)
    , m_editor(editor)
{
    setObjectName(kDockName);
    // One checker at a time: Tidy's tree of a large page takes many times the page's size.
    m_pool.setMaxThreadCount(1);
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 4);
    m_status = new QLabel(body);
    m_status->setObjectName(QStringLiteral("lblCheckStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    cmdStopCheck = new QPushButton(QStringLiteral("Stop"), body);
    cmdStopCheck->setObjectName(QStringLiteral("cmdStopCheck"));
    cmdStopCheck->hide();
    // Stop acts only on the document the dock is showing.
    connect(cmdStopCheck, &QPushButton::clicked, this, [this] { stopCheck(m_shown); });
    m_progress = new QProgressBar(body);
    m_progress->setObjectName(QStringLiteral("prgCheck"));
    m_progress->setRange(0, 100);
    m_progress->hide();
    m_list = new QTreeWidget(body);
    m_list->setObjectName(QStringLiteral("lstProblems"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Line"), QStringLiteral("Column"), QStringLiteral("Severity"),
                             QStringLiteral("Message")});
    m_list->header()->setStretchLastSection(true);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(cmdStopCheck, 0, Qt::AlignTop);
    layout->addLayout(statusRow);
    layout->addWidget(m_progress);
    layout->addWidget(m_list);
    setWidget(body);

    m_progressTimer = new QTimer(this);
    // Every 100 ms the timer polls how many bytes the checker has read.
    m_progressTimer->setInterval(100);
    connect(m_progressTimer, &QTimer::timeout, this, &PageCheckDock::updateProgress);
    // Enter activates a row; a double-click does only on desktops that activate with it.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { goTo(item); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { goTo(item); });
    // The dock shows whichever document becomes active.
    connect(editor.mdiArea(), &QMdiArea::subWindowActivated, this, [this] { follow(m_editor.activeText()); });
    follow(editor.activeText());
}

PageCheckDock::~PageCheckDock()
{
    // The checkers end at once, so the workers return at once.
    for (const std::shared_ptr<State> &state : std::as_const(m_states)) {
        if (state->job)
            state->job->cancel();
    }
    // Blocks until the worker returns, so no worker still runs with this pointer once the dock is
    // gone.
    m_pool.waitForDone();
}

bool PageCheckDock::isChecking(TextControl *text) const
{
    // value gives a null pointer for a text that was never watched.
    const auto state = m_states.value(text);
    return state && state->job;
}

bool PageCheckDock::isOutdated(TextControl *text) const
{
    const auto state = m_states.value(text);
    return state && state->outdated;
}

void PageCheckDock::watch(TextControl *text)
{
    // Watching twice does nothing, so the signals are never connected twice.
    if (m_states.contains(text))
        return;
    m_states.insert(text, std::make_shared<State>());
    connect(text, &TextControl::changed, this, [this, text] { onEdited(text); });
    connect(text, &QObject::destroyed, this, [this, text] {
        // With the state gone, a result still on its way finds no matching job and is dropped.
        if (const auto state = m_states.take(text); state && state->job)
            state->job->cancel();
        // The status then reads that no document is open.
        if (m_shown == text) {
            m_shown = nullptr;
            refresh();
        }
    });
}

void PageCheckDock::checkActiveDocument()
{
    TextControl *text = m_editor.activeText();
    // With no active document, F7 does nothing.
    if (!text)
        return;
    show();
    raise();
    watch(text);
    // watch has just made sure the entry exists.
    State &state = *m_states.value(text);
    // The new job replaces this one in the state, so the old job's late result matches nothing.
    if (state.job)
        state.job->cancel();
    auto job = std::make_shared<Job>();
    // The worker reads its own copy: the document may change while it runs.
    const TextControl::Pieces pieces = text->utf8Pieces();
    QByteArray bytes;
    bytes.reserve(pieces.first.size() + pieces.second.size());
    // Both pieces are joined into one buffer for the checker.
    bytes.append(pieces.first);
    bytes.append(pieces.second);
    job->size = bytes.size();
    state.job = job;
    // The check runs on the pool's thread; the queued call brings the result back to the dock's
    // thread before any state is touched.
    m_pool.start([this, job, bytes = std::move(bytes)] {
        PageCheck result = job->process.run(bytes);
        QMetaObject::invokeMethod(this, [this, job, result = std::move(result)] { finished(job, result); },
                                  Qt::QueuedConnection);
    });
    // Shows this text, with the Stop button and, for a large page, the progress bar.
    follow(text);
}

void PageCheckDock::finished(const std::shared_ptr<Job> &job, const PageCheck &result)
{
    for (auto it = m_states.begin(); it != m_states.end(); ++it) {
        State &state = **it;
        // A job no longer held by any state (replaced, stopped, or its text destroyed) matches
        // nothing, and its result is dropped.
        if (state.job != job)
            continue;
        state.job.reset();
        if (job->cancelled)
            return;
        TextControl *text = it.key();
        state.outdated = false;
        state.stopped = false;
        state.stopReason = result.stopped;
        // A non-empty stop reason means there is no result, so the list and the line marks are
        // cleared.
        if (!result.stopped.isEmpty()) {
            // An earlier result would read as this check's.
            state.checked = false;
            state.result = {};
            text->setLineMarks({});
            if (text == m_shown)
                refresh();
            emit checkFinished(text);
            return;
        }
        state.result = result;
        state.checked = true;
        QList<QPair<int, TextControl::LineMark>> marks;
        for (const PageProblem &p : result.problems) {
            if (p.line > 0)
                marks.append({p.line - 1, p.severity == PageProblem::Severity::Error ? TextControl::LineMark::Error
                                                                                      : TextControl::LineMark::Warning});
        }
        text->setLineMarks(marks);
        if (text == m_shown)
            refresh();
        emit checkFinished(text);
        return;
    }
}

void PageCheckDock::onEdited(TextControl *text)
{
    const auto state = m_states.value(text);
    if (!state)
        return;
    // The running check is dropped and stopped is set with an empty reason, so the status tells
    // that the page changed.
    if (state->job) {
        state->job->cancel();
        state->job.reset();
        state->stopped = true;
        state->stopReason.clear();
    }
    // Only a text that has a result or a stopped check turns outdated; an edit to a text never
    // checked changes nothing visible.
    if (state->checked || state->stopped) {
        state->outdated = true;
        if (text == m_shown)
            refresh();
    }
}

void PageCheckDock::stopCheck(TextControl *text)
{
    const auto state = m_states.value(text);
    if (!state || !state->job)
        return;
    state->job->cancel();
    state->job.reset();
    // What was listed before stays, as after an edit.
    state->stopped = false;
    // Shown in the status as the reason the check ended without a result.
    state->stopReason = QStringLiteral("you stopped it; F7 checks the page again.");
    if (text == m_shown)
        refresh();
}

void PageCheckDock::follow(TextControl *text)
{
    m_shown = text;
    refresh();
}

void PageCheckDock::refresh()
{
    // The list is rebuilt from the state on every call.
    m_list->clear();
    const auto state = m_states.value(m_shown);
    const bool running = state && state->job;
    cmdStopCheck->setVisible(running);
    // The bar appears only while a check of a page larger than kProgressFrom runs; the timer runs
    // just as long.
    m_progress->setVisible(running && state->job->size > kProgressFrom);
    if (running && state->job->size > kProgressFrom) {
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        m_progressTimer->start();
    } else {
        m_progressTimer->stop();
    }
    if (!m_shown) {
        m_status->setText(QStringLiteral("No document is open."));
        return;
    }
    if (running) {
        m_status->setText(QStringLiteral("Checking the page with HTML Tidy..."));
        return;
    }
    // A text with no result, no stop and no stop reason gets the F7 prompt.
    if (!state || (!state->checked && !state->stopped && state->stopReason.isEmpty())) {
        m_status->setText(QStringLiteral("Press F7 to check this page with HTML Tidy."));
        return;
    }
    QString status;
    // Only one note leads the status: a stop by an edit first, then a stop reason, then an
    // outdated result.
    if (state->stopped)
        status = QStringLiteral("The check stopped because the page changed; F7 checks it again. ");
    else if (!state->stopReason.isEmpty())
        status = QStringLiteral("The check stopped: ") + state->stopReason + QLatin1Char(' ');
    else if (state->outdated)
        status = QStringLiteral("Outdated: the page has changed since this check; F7 checks it again. ");
    // Without a result, the status shows only that note.
    if (!state->checked) {
        m_status->setText(status.trimmed());
        return;
    }
    const PageCheck &result = state->result;
    qsizetype errors = 0;
    for (const PageProblem &p : result.problems)
        errors += p.severity == PageProblem::Severity::Error;
    // Problems that are not errors count as warnings: 3 errors among 10 problems give 3 error(s)
    // and 7 warning(s).
    const qsizetype warnings = result.problems.size() - errors;
    status += result.failed ? QStringLiteral("HTML Tidy could not be started.")
              : result.problems.isEmpty()
                  ? QStringLiteral("HTML Tidy found no errors or warnings.")
                  : QStringLiteral("HTML Tidy found %1 error(s) and %2 warning(s).").arg(errors).arg(warnings);
    // The list holds at most kListLimit rows, and the status says so.
    if (result.problems.size() > kListLimit)
        status += QStringLiteral(" The first %1 are listed.").arg(kListLimit);
    if (!result.notes.isEmpty())
        status += QLatin1Char(' ') + result.notes.join(QLatin1String(". ")) + QLatin1Char('.');
    m_status->setText(status);

    QList<QTreeWidgetItem *> items;
    for (const PageProblem &p : result.problems) {
        if (items.size() >= kListLimit)
            break;
        auto *item = new QTreeWidgetItem;
        item->setText(LineColumn, p.line > 0 ? QString::number(p.line) : QString());
        item->setText(ColumnColumn, p.column > 0 ? QString::number(p.column) : QString());
        item->setText(SeverityColumn, p.severity == PageProblem::Severity::Error ? QStringLiteral("Error")
                                                                                 : QStringLiteral("Warning"));
        item->setText(MessageColumn, p.message);
        item->setData(LineColumn, kLineRole, p.line);
        item->setData(LineColumn, kColumnRole, p.column);
        // Rows of an outdated result are greyed with the disabled text colour.
        if (state->outdated) {
            for (int c = LineColumn; c <= MessageColumn; ++c)
                item->setForeground(c, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        items << item;
    }
    m_list->addTopLevelItems(items);
    // The Message column is left out, since it stretches to the dock's width.
    for (int c = LineColumn; c < MessageColumn; ++c)
        m_list->resizeColumnToContents(c);
}

void PageCheckDock::updateProgress()
{
    const auto state = m_states.value(m_shown);
    if (!state || !state->job) {
        m_progressTimer->stop();
        return;
    }
    const Job &job = *state->job;
    const qsizetype read = job.process.bytesSent();
    // Once every byte is sent, the range 0..0 turns the bar into a busy indicator.
    if (read >= job.size) {
        // Handed over and read; Tidy repairs the tree now, which it does not report.
        m_progress->setRange(0, 0);
    } else {
        // Example: 1250 of 5000 bytes sent gives 25; qMax keeps an empty page from dividing by
        // zero.
        m_progress->setValue(int(100 * read / qMax<qsizetype>(1, job.size)));
    }
}

void PageCheckDock::goTo(QTreeWidgetItem *item)
{
    TextControl *text = m_shown;
    if (!item || !text)
        return;
    const int line = item->data(LineColumn, kLineRole).toInt();
    const int column = item->data(LineColumn, kColumnRole).toInt();
    // Problems without a line give no place to jump to.
    if (line <= 0)
        return;
    const qsizetype start = text->lineStartByte(line - 1);
    const QByteArray bytes = text->textBetween(start, text->lineEndByte(line - 1)).toUtf8();
    // Tidy's column is turned into a byte offset within the line's UTF-8 text and added to the
    // line's start.
    text->setCaretByte(start + tidyColumnToByte(bytes, column));
    text->showCaret();
    // The frame then brings forward the window that holds this text.
    for (DocumentWindow *doc : m_editor.documentWindows()) {
        if (doc->text() == text) {
            m_editor.showDocumentWindow(doc);
            break;
        }
    }
}

void installPageCheck(MainWindow &editor)
{
    QMenu *tools = toolsMenu(editor);
    // Without a tools menu, or once a dock exists, nothing is added, so repeated calls make one
    // dock.
    if (!tools || pageCheckDockOf(editor))
        return;
    auto *dock = new PageCheckDock(editor);
    editor.addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->hide();
    auto *check = new QAction(QStringLiteral("&Check Page with HTML Tidy"), tools);
    check->setObjectName(QStringLiteral("mnuCheckPage"));
    check->setShortcut(QKeySequence(Qt::Key_F7));
    QObject::connect(check, &QAction::triggered, dock, &PageCheckDock::checkActiveDocument);
    // value(0) is null on an empty menu, and insertAction then appends; otherwise the item goes
    // first.
    tools->insertAction(tools->actions().value(0), check);
    // F7 is reserved so the text control does not take the key for itself.
    TextControl::addReservedKeys({check->shortcut()});
}

PageCheckDock *pageCheckDockOf(MainWindow &editor)
{
    // The dock is found by its object name among the frame's direct children.
    return editor.findChild<PageCheckDock *>(kDockName, Qt::FindDirectChildrenOnly);
}
