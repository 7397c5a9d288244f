#pragma once
// The problems dock ("dockPageCheck") under the documents: what HTML Tidy found in the
// active document's page, a row per problem (line, column, severity, message); Enter or a
// double-click goes there. A check reads a copy of the text on a worker thread, so the text,
// its undo history and its modified flag stay as they were; the next edit of that document
// stops a check under way or marks its result as outdated.

#include <QDockWidget>
#include <QHash>
#include <QThreadPool>

#include <memory>

class MainWindow;
class QLabel;
class QProgressBar;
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

    // More problems than this are counted but not listed.
    static constexpr int kListLimit = 5000;
    // Pages larger than this show a progress bar while they are checked.
    static constexpr qsizetype kProgressFrom = 1024 * 1024;

signals:
    // A check of the document has finished and its result is listed.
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
