#pragma once
// The main window ("frmMain"): the frame that holds the document windows, the three
// toolbars, the status bar, and the editor-wide state (document table, find settings,
// the common-dialog component). Menus and toolbars are built from the command tables.

#include "../core/app/commondialog.h"
#include "../core/app/documenttable.h"
#include "../core/text/findstate.h"
#include "../tags/commandtables.h"
#include "../text/editor.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class Desktop;
class DocumentWindow;
class EditorSettings;
class PreviewCopies;
class TextControl;
class ElementDialogs;
class QMdiArea;
class QMenu;

class MainWindow : public QMainWindow, public Editor
{
    Q_OBJECT
public:
    explicit MainWindow(Desktop &desktop, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The load steps: show maximised, make the program's folder current, size the document
    // table to one slot and open document 1 "Untitled", set the find direction to down.
    void load();

    // The Editor: what commands and dialogs reach the frame through.
    TextControl *activeText() override;
    Desktop &desktop() override { return m_desktop; }
    CommonDialog &commonDialog() override { return m_commonDialog; }
    QWidget *window() override { return this; }
    using QMainWindow::window;

    DocumentTable &documentTable() { return m_table; }
    FindState &findState() { return m_findState; }
    ElementDialogs &elementDialogs() { return *m_elementDialogs; }
    QMdiArea *mdiArea() const { return m_mdi; }
    // What the editor remembers between runs and the copies Preview Page gives the browser;
    // each made on first use and owned by this window.
    EditorSettings &settings();
    PreviewCopies &previewCopies();

    // The document window the frame reports as active (also while another window of the
    // editor has the focus), or nullptr when no document window is open.
    DocumentWindow *activeDocument() const;
    DocumentWindow *documentWindow(int slot) const;
    QList<DocumentWindow *> documentWindows() const;

    // The New command.
    DocumentWindow *CreateUntitledDocument();
    // The one way a document window opens: claims a slot, creates its window (unmodified),
    // lets `fill` give it its caption, file and text, then shows and activates it.
    DocumentWindow *openDocumentWindow(const std::function<void(DocumentWindow *)> &fill = {});
    // Brings an open document window to the front and gives its text the focus.
    void showDocumentWindow(DocumentWindow *window);

    void DismissElementDialogs();

    // Dispatch: a menu item by its table and index, a toolbar button by its key.
    void runMenuItem(const MenuTable &menu, int index);
    void toolbarClick(const ToolbarTable &bar, const QString &key);
    void runCommand(CommandId command);

    // The action of a menu item or toolbar button, for tests and for the key bindings.
    QAction *menuAction(const MenuTable &menu, int index) const;
    QAction *toolbarAction(const ToolbarTable &bar, const QString &key) const;
    QMenu *documentMenu(const MenuTable &menu) const;
    // Shows `menu`, which no command table describes, in the document menu bar before the
    // menu of the table `before`; the frame keeps showing it there.
    void addDocumentMenu(QMenu *menu, const MenuTable &before);
    bool showingDocumentMenus() const { return m_showingDocumentMenus; }

    // Asks every document window whether it may close (the close prompt), then closes them
    // all; a single refusal stops it before anything has closed. True when none is left open.
    bool closeAllDocuments();
    // The desktop session is ending. With interaction allowed the documents are asked and
    // closed as when the main window closes; without, sessionEndingWithoutInteraction() is
    // emitted and nothing closes. True when the user refused, so the session end should stop.
    bool sessionEnding(bool interactionAllowed);

    // The toolbars are fixed: no menu that would hide them.
    QMenu *createPopupMenu() override { return nullptr; }

signals:
    // The program should end now.
    void programEnded();
    // A document's text got the keyboard focus.
    void documentFocused(DocumentWindow *window);
    // The session ends and nobody may be asked: whatever keeps unsaved text must do so now.
    void sessionEndingWithoutInteraction();
    // A document window was made (not yet shown, its text not yet set).
    void documentCreated(DocumentWindow *window);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The window of a claimed slot, not yet shown.
    DocumentWindow *createDocumentWindow(int slot);
    void createToolbars();
    void createMenus();
    void runRow(const CommandRow &row);
    void updateMenuBar();
    void fillWindowList(QMenu *fileMenu);
    void onQueryUnload(DocumentWindow *window, bool *allow);
    // The close prompt: true when the window may close (not modified, saved, or answered No).
    bool askToClose(DocumentWindow *window);
    void onUnloaded(DocumentWindow *window);

    Desktop &m_desktop;
    CommonDialog m_commonDialog;
    DocumentTable m_table;
    FindState m_findState;
    ElementDialogs *m_elementDialogs = nullptr;
    EditorSettings *m_settings = nullptr;
    PreviewCopies *m_previewCopies = nullptr;
    QMdiArea *m_mdi = nullptr;
    QList<QPointer<DocumentWindow>> m_windows; // by slot, index 0 unused
    QList<QMenu *> m_documentMenus;
    QList<QMenu *> m_mainMenus;
    QList<QAction *> m_windowListActions;
    // Windows that have already agreed to close while all of them are being closed.
    QList<QPointer<DocumentWindow>> m_agreedToClose;
    bool m_showingDocumentMenus = false;
    bool m_closing = false;
};
