#pragma once
// The Replace dialog ("frmReplace"): modeless, one per editor, kept while the editor runs so
// that it remembers what was typed. It finds and replaces in the active document, one match
// at a time or all at once as one undo step, and says in itself what happened: how many were
// replaced, that nothing was found, or why a regular expression cannot be used. A search runs
// beside the window (SearchJob): past half a second the dialog shows how far it got and a
// Stop button; where the engine gives up, it says so and at which line, and Replace All then
// changes nothing.

#include <QDialog>

#include <QByteArray>
#include <QPointer>

#include <functional>
#include <optional>

class Editor;
class SearchJob;
struct SearchRun;
enum class SearchEnd;
class TextControl;
class TextPattern;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReplaceDialog(Editor &editor);
    ~ReplaceDialog() override;

    // Shows the dialog for the active document: a selection on one line becomes the text to
    // find; a selection over several lines ticks "In selection".
    void openForActiveDocument();

    // The buttons' commands.
    void findNext();
    void replace();
    void replaceAll();
    // Whether a search or replacement is under way.
    bool isBusy() const;

    QLabel *lblFind;
    QLineEdit *txtFind;
    QLabel *lblReplace;
    QLineEdit *txtReplace;
    QCheckBox *chkCase;
    QCheckBox *chkWord;
    QCheckBox *chkRegex;
    QCheckBox *chkSelection;
    QPushButton *cmdFindNext;
    QPushButton *cmdReplace;
    QPushButton *cmdReplaceAll;
    QPushButton *cmdClose;
    // Stops the search under way; shown only while one takes long.
    QPushButton *cmdStop;
    // What the last command did, or why it could not.
    QLabel *lblStatus;

signals:
    // A search started or ended.
    void busyChanged();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    // The pattern of the fields, or nothing (its error shown) when it cannot be used.
    std::optional<TextPattern> pattern();
    void say(const QString &text);
    QString notFound() const;
    // Sends `work` off over a copy of the active document's bytes; `done` runs afterwards
    // with the document, unless it changed or went away meanwhile.
    struct Snapshot;
    // `from` and `to` are the bytes searched, for the progress shown (-1: from the selection,
    // to the end).
    void run(qsizetype from, qsizetype to, std::function<void(const Snapshot &, SearchRun &)> work,
             std::function<void(TextControl &)> done);
    void showProgress();
    QString unfinished(SearchEnd end, qsizetype line, bool replacing) const;

    Editor &m_editor;
    SearchJob *m_job;
    QPointer<TextControl> m_text;
    bool m_textChanged = false;
    qsizetype m_from = 0;
    qsizetype m_to = 0;
};

// Opens the Replace dialog of the editor (made on first use) for the active document.
void openReplaceDialog(Editor &editor);
// The editor's Replace dialog, or nullptr when it was never opened.
ReplaceDialog *existingReplaceDialog(Editor &editor);
