#pragma once
// The problems dock ("dockPageCheck") under the documents: what HTML Tidy found in the
// active document's page, a row per problem (line, column, severity, message); Enter or a
// double-click goes there. A check hands a copy of the text to the checker's own process
// (PageCheckProcess) from a worker thread, so the text, its undo history and its modified flag
// stay as they were, and a checker that crashes or runs out of memory ends only the check. Stop,
// the next edit of that document, closing it and quitting end a check under way at once; an
// edit marks an earlier result as outdated.

#include <QDockWidget>
#include <QHash>
#include <QThreadPool>

#include <memory>

class MainWindow;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TextControl;
struct PageCheck;

class PageCheckDock : public QDockWidget
{
    Q_OBJECT
public:
    explicit PageCheckDock(MainWindow &editor);
    ~PageCheckDock() override;

    // Checks the active document's page (the F7 command) and shows the dock.
    void checkActiveDocument();
    // The document whose problems are listed; nullptr when none is active.
    TextControl *shownText() const { return m_shown; }
    // A check of that document is under way.
    bool isChecking(TextControl *text) const;
    // The listed result was made before the document's last edit.
    bool isOutdated(TextControl *text) const;
    // Ends the document's check under way, if any, at once (the Stop button).
    void stopCheck(TextControl *text);

    // More problems than this are counted but not listed.
    static constexpr int kListLimit = 5000;
    // Pages larger than this show a progress bar while they are checked.
    static constexpr qsizetype kProgressFrom = 1024 * 1024;

signals:
    // A check of the document has ended by itself: its result is listed, or why it stopped.
    void checkFinished(TextControl *text);

private:
    struct Job;
    struct State;

    void follow(TextControl *text);
    void watch(TextControl *text);
    void finished(const std::shared_ptr<Job> &job, const PageCheck &result);
    void onEdited(TextControl *text);
    void refresh();
    void updateProgress();
    void goTo(QTreeWidgetItem *item);

    MainWindow &m_editor;
    QTreeWidget *m_list = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *cmdStopCheck = nullptr; // ends the shown document's check
    QProgressBar *m_progress = nullptr;
    QTimer *m_progressTimer = nullptr;
    TextControl *m_shown = nullptr;
    QHash<TextControl *, std::shared_ptr<State>> m_states;
    QThreadPool m_pool;
};

// Adds the dock (hidden until the first check) and the Tools menu's "Check Page with HTML
// Tidy" (F7). The Tools menu must be installed.
void installPageCheck(MainWindow &editor);
PageCheckDock *pageCheckDockOf(MainWindow &editor);
