/*
 * Builds the editor's frame: an MDI area for the document windows, three toolbars and two menu
 * sets made from the command tables, and the helpers that hook into the frame through their
 * install functions. In this file a document window opens only through openDocumentWindow. That
 * call claims a slot in the document table, stores the window in m_windows under that slot, wires
 * its edit, focus and unload signals back here, and shows it. Closing runs through askToClose,
 * unless closeAllDocuments has already collected the window's consent in m_agreedToClose. Menu
 * items and toolbar buttons end in runRow, which edits the selection, opens an element dialog or
 * calls runCommand.
 */
#include "mainwindow.h"

#include "../core/app/editorsettings.h"
#include "../text/desktop.h"
#include "commandbars.h"
#include "documentstatus.h"
#include "documentwindow.h"
#include "editcommands.h"
#include "fileops.h"
#include "filedrops.h"
#include "find.h"
#include "gotolinedialog.h"
#include "help.h"
#include "preview.h"
#include "recentfilesmenu.h"
#include "replacedialog.h"
#include "standardkeys.h"
#include "pagecheckdock.h"
#include "tagtools.h"
#include "viewmenu.h"
#include "../text/textcontrol.h"
#include "windowarrangement.h"
#include "../dialogs/elementdialogs.h"
#include "../tags/elementcommands.h"
#include "../tags/selection.h"
#include "producttitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>

MainWindow::MainWindow(Desktop &desktop, QWidget *parent)
    : QMainWindow(parent)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(productTitle());
    // Index 0 is never used; slots start at 1, so the list holds that empty entry before any
    // window is stored.
    m_windows.resize(1);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // Activating another window may switch between the main and document menu sets; updateMenuBar
    // returns early when the set would stay the same.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { updateMenuBar(); });

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(status);

    // Must exist before any toolbar click or menu item reaches DismissElementDialogs or runRow,
    // which use the pointer without a check.
    m_elementDialogs = new ElementDialogs(*this);
    createToolbars();
    createMenus();
    // With no document open and the menu bar still empty, the early return in updateMenuBar is
    // skipped, so this puts the main menus in place.
    updateMenuBar();
    // The install helpers run after the menus exist; installPageCheck, for one, adds its item to
    // the tools menu and does nothing when there is none.
    watchDocumentFiles(*this);
    installRecentFilesMenu(*this);
    acceptFileDrops(*this);
    installStandardKeys(*this);
    installViewMenu(*this);
    installTagTools(*this);
    installPageCheck(*this);
    new DocumentStatus(*this);
    // A document that gets the focus brings the Find dialog back above the main window.
    connect(this, &MainWindow::documentFocused, this, [this] { raiseFindDialog(*this); });

    // Logout and shutdown. The manager is only valid during the call, hence the direct connection.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        const bool interaction = manager.allowsInteraction();
        // sessionEnding returns true only when a prompt was refused, which cancels the session
        // end; otherwise, where interaction was allowed, release hands the interaction turn back
        // to the session manager.
        if (sessionEnding(interaction))
            manager.cancel();
        else if (interaction)
            manager.release();
    }, Qt::DirectConnection);
}

MainWindow::~MainWindow()
{
    // The frame and the document windows report to this window; let them go first.
    m_mdi->disconnect(this);
    // The QPointers of windows already deleted are null and are skipped.
    for (const QPointer<DocumentWindow> &w : std::as_const(m_windows)) {
        if (w) {
            w->disconnect(this);
            w->text()->disconnect(this);
        }
    }
    // Deleting the area here, rather than leaving it to the base class, destroys the document
    // windows while this object's members still exist.
    delete m_mdi;
    m_mdi = nullptr;
}

void MainWindow::load()
{
    showMaximized();
    // Relative paths then resolve against the program's folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Document 1 is opened like any other, in a table that starts empty.
    m_table.reset(0);
    // Clearing and resizing to 1 drops any earlier windows and keeps the unused index 0.
    m_windows.clear();
    m_windows.resize(1);
    openDocumentWindow();
    m_findState.direction = 1;
}

DocumentWindow *MainWindow::activeDocument() const
{
    // Null when no sub-window is current or when the current one is not a document window.
    return qobject_cast<DocumentWindow *>(m_mdi->currentSubWindow());
}

TextControl *MainWindow::activeText()
{
    DocumentWindow *doc = activeDocument();
    return doc ? doc->text() : nullptr;
}

EditorSettings &MainWindow::settings()
{
    // Made on first use; the parent pointer makes this window its owner.
    if (!m_settings)
        m_settings = new EditorSettings(EditorSettings::defaultFilePath(), this);
    return *m_settings;
}

PreviewCopies &MainWindow::previewCopies()
{
    if (!m_previewCopies)
        m_previewCopies = new PreviewCopies(this);
    return *m_previewCopies;
}

DocumentWindow *MainWindow::documentWindow(int slot) const
{
    // Slot 0 and slots past the end give nullptr, and the QPointer of a closed window gives null
    // as well.
    if (slot < 1 || slot >= m_windows.size())
        return nullptr;
    return m_windows[slot].data();
}

QList<DocumentWindow *> MainWindow::documentWindows() const
{
    QList<DocumentWindow *> out;
    // Creation order, so the window list in the File menu numbers the windows in the order they
    // were opened; other sub-windows are skipped.
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *doc = qobject_cast<DocumentWindow *>(sub))
            out << doc;
    }
    return out;
}

DocumentWindow *MainWindow::openDocumentWindow(const std::function<void(DocumentWindow *)> &fill)
{
    // The slot becomes the window's index in m_windows and is what onUnloaded frees again.
    const int slot = m_table.ClaimDocumentSlot();
    DocumentWindow *window = createDocumentWindow(slot);
    // A reused slot may still be marked as its last document left it.
    m_table.setModified(slot, false);
    // fill runs before the window is shown, so its caption and text are in place before it gets
    // the focus; documentCreated has already been emitted by then.
    if (fill)
        fill(window);
    showDocumentWindow(window);
    return window;
}

DocumentWindow *MainWindow::createDocumentWindow(int slot)
{
    // Grows the list to reach the slot: slot 3 with size 2 gives size 4, and index 2 stays null.
    if (m_windows.size() <= slot)
        m_windows.resize(slot + 1);
    auto *window = new DocumentWindow(m_table, slot);
    m_windows[slot] = window;
    m_mdi->addSubWindow(window);
    // Each edit marks the slot as modified; the slot is captured by value, so the lambda keeps
    // marking that same slot.
    connect(window->text(), &TextControl::changed, this, [this, slot] { m_table.setModified(slot, true); });
    // documentFocused is what the constructor ties to raising the Find dialog.
    connect(window->text(), &TextControl::gotFocus, this, [this, window] { emit documentFocused(window); });
    connect(window, &DocumentWindow::queryUnload, this, &MainWindow::onQueryUnload);
    connect(window, &DocumentWindow::unloaded, this, &MainWindow::onUnloaded);
    emit documentCreated(window);
    return window;
}

void MainWindow::showDocumentWindow(DocumentWindow *window)
{
    // Only a window shown for the first time gets a computed place; one that is visible or
    // minimised keeps its geometry.
    if (!window->isVisible() && !window->isMinimized()) {
        QRect area = m_mdi->viewport()->rect();
        if (QScreen *screen = this->screen(); screen && isMaximized()) {
            // Right after start-up the frame may not have its maximised size yet.
            const QRect avail = screen->availableGeometry();
            // Example: maximised on an available 1920×1040 with the viewport still at 640×480, the
            // area becomes 1912×880.
            area.setWidth(qMax(area.width(), avail.width() - 8));
            area.setHeight(qMax(area.height(), avail.height() - 160));
        }
        // The new window is already in the area, so this index is 0 for the first document and 1
        // for the second.
        window->setGeometry(newWindowGeometry(area, int(m_mdi->subWindowList().size()) - 1));
    }
    window->show();
    m_mdi->setActiveSubWindow(window);
    window->text()->setFocus();
    updateMenuBar();
}

DocumentWindow *MainWindow::CreateUntitledDocument()
{
    return openDocumentWindow([](DocumentWindow *window) {
        // The caption comes from the slot claimed by openDocumentWindow.
        window->setCaption(untitledCaption(window->slot()));
    });
}

void MainWindow::onQueryUnload(DocumentWindow *window, bool *allow)
{
    // These windows answered the prompt in closeAllDocuments; returning without touching *allow
    // keeps them from being asked twice.
    if (m_agreedToClose.contains(window))
        return;
    *allow = askToClose(window);
}

bool MainWindow::askToClose(DocumentWindow *window)
{
    // An unmodified window closes without a prompt.
    if (!window->isModified())
        return true;
    const QString text = QStringLiteral("The text in [") + window->caption()
                         + QStringLiteral("] has changed.") + QChar(10) + QChar(13)
                         + QStringLiteral("Do you want to save the changes?");
    // Not windowTitle(): a maximised document puts its caption into the frame's title.
    const int answer = m_desktop.messageBox(this, text, MessageButtons::YesNoCancel | MessageIcon::Exclamation, productTitle());
    if (answer == Desktop::Yes) {
        // The window closes only once its text is safely written.
        return SaveDocument(*this, window, QStringLiteral("untitled.htm"));
    }
    // Cancel, or any answer other than Yes or No, keeps the window open.
    return answer == Desktop::No;
}

void MainWindow::onUnloaded(DocumentWindow *window)
{
    // Frees the slot for ClaimDocumentSlot; openDocumentWindow clears the slot's modified mark
    // when it reuses it.
    m_table.freeSlot(window->slot());
    // The frame picks its next active window only after this one is gone.
    QMetaObject::invokeMethod(this, [this] { updateMenuBar(); }, Qt::QueuedConnection);
    // When the last document is gone, the menu bar is also switched at once.
    if (!m_table.AnyDocumentOpen())
        updateMenuBar();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the frame open when a prompt was cancelled or a save did not
    // succeed.
    if (!closeAllDocuments()) {
        event->ignore();
        return;
    }
    event->accept();
    // Emitted only after every document has closed.
    emit programEnded();
}

bool MainWindow::closeAllDocuments()
{
    // A second call while the prompts are showing counts as a refusal and does nothing.
    if (m_closing)
        return false;
    m_closing = true;
    const QList<DocumentWindow *> windows = documentWindows();
    // Ask all first: a window closed before a later Cancel would lose its text (answered No)
    // or be gone although the whole close was refused.
    for (DocumentWindow *w : windows) {
        if (!askToClose(w)) {
            m_closing = false;
            return false;
        }
    }
    for (DocumentWindow *w : windows)
        m_agreedToClose << w;
    for (const QPointer<DocumentWindow> &w : std::as_const(m_agreedToClose)) {
        // A window deleted by an earlier close in this loop has a null QPointer.
        if (w)
            w->close();
    }
    m_agreedToClose.clear();
    m_closing = false;
    // The answer comes from the table rather than from the loop, so a window that stayed open
    // despite close() makes it false.
    return !m_table.AnyDocumentOpen();
}

bool MainWindow::sessionEnding(bool interactionAllowed)
{
    if (!interactionAllowed) {
        emit sessionEndingWithoutInteraction();
        // False lets the session end, because nothing may be asked.
        return false;
    }
    // A refused prompt returns true, which cancels the session end.
    if (!closeAllDocuments())
        return true;
    emit programEnded();
    return false;
}

void MainWindow::DismissElementDialogs()
{
    m_elementDialogs->DismissElementDialogs();
}

// ---- menus and toolbars ----

void MainWindow::createToolbars()
{
    // One handler serves all three toolbars and passes along the table each click came from.
    const ToolbarKeyHandler click = [this](const ToolbarTable &bar, const QString &key) { toolbarClick(bar, key); };
    addToolBar(Qt::TopToolBarArea, buildToolbar(CommandTables::mainToolbar(), this, click));
    addToolBar(Qt::TopToolBarArea, buildToolbar(CommandTables::formatToolbar(), this, click));
    // The break puts the HTML toolbar on its own row below the other two.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, buildToolbar(CommandTables::htmlToolbar(), this, click));
}

void MainWindow::createMenus()
{
    const MenuItemHandler run = [this](const MenuTable &menu, int index) { runMenuItem(menu, index); };
    // Both sets are built once; updateMenuBar only swaps which set the menu bar shows.
    for (const MenuTable *table : CommandTables::documentMenuBar())
        m_documentMenus << buildMenu(*table, this, run);
    for (const MenuTable *table : CommandTables::mainMenuBar())
        m_mainMenus << buildMenu(*table, this, run);
    // The first document menu is its File menu; its window list is rebuilt each time it opens, so
    // the captions and the check mark are current.
    QMenu *docFile = m_documentMenus.constFirst();
    connect(docFile, &QMenu::aboutToShow, this, [this, docFile] { fillWindowList(docFile); });
    // Both File menus end with the list of document windows.
    menuBar()->setNativeMenuBar(false);

    // The text control would take some of the menu commands' keys for itself.
    TextControl::setReservedKeys(menuShortcuts(*this));
}

void MainWindow::updateMenuBar()
{
    // Both the table and the frame must report a document: during onUnloaded the slot is already
    // free while the window may still be listed.
    const bool documents = m_table.AnyDocumentOpen() && !documentWindows().isEmpty();
    // An empty menu bar forces a fill even when the set has not changed.
    if (documents == m_showingDocumentMenus && !menuBar()->actions().isEmpty())
        return;
    m_showingDocumentMenus = documents;
    menuBar()->clear();
    for (QMenu *menu : documents ? m_documentMenus : m_mainMenus)
        menuBar()->addMenu(menu);
}

void MainWindow::fillWindowList(QMenu *fileMenu)
{
    // The previous entries are removed and deleted first, so they do not pile up at the end of the
    // menu.
    for (QAction *a : std::as_const(m_windowListActions)) {
        fileMenu->removeAction(a);
        delete a;
    }
    m_windowListActions.clear();
    const QList<DocumentWindow *> windows = documentWindows();
    if (windows.isEmpty())
        return;
    QAction *sep = fileMenu->addSeparator();
    m_windowListActions << sep;
    int n = 1;
    for (DocumentWindow *w : windows) {
        QString label = w->caption();
        // Doubling the ampersands keeps a caption's own "&" from becoming a mnemonic.
        label.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Only the first nine windows get the mnemonics &1 to &9; the tenth and later show just
        // their caption.
        if (n < 10)
            label = QLatin1Char('&') + QString::number(n) + QLatin1Char(' ') + label;
        QAction *a = fileMenu->addAction(label);
        a->setCheckable(true);
        a->setChecked(w == activeDocument());
        // The window may close while the menu entry still exists; the QPointer then turns null and
        // the entry does nothing.
        QPointer<DocumentWindow> target(w);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                showDocumentWindow(target);
        });
        m_windowListActions << a;
        ++n;
    }
}

QAction *MainWindow::menuAction(const MenuTable &menu, int index) const
{
    // The set to search is chosen by whether the table belongs to the main menu bar.
    const bool main = CommandTables::mainMenuBar().contains(&menu);
    return findMenuItem(main ? m_mainMenus : m_documentMenus, menu, index);
}

QMenu *MainWindow::documentMenu(const MenuTable &menu) const
{
    return findTableMenu(m_documentMenus, menu);
}

void MainWindow::addDocumentMenu(QMenu *menu, const MenuTable &before)
{
    const qsizetype at = m_documentMenus.indexOf(documentMenu(before));
    // When `before` has no menu in the document set, indexOf gives -1 and the menu is appended.
    m_documentMenus.insert(at < 0 ? m_documentMenus.size() : at, menu);
    // The bar is rebuilt only while the document set is on show; otherwise the next switch to that
    // set shows the new menu.
    if (m_showingDocumentMenus) {
        menuBar()->clear();
        for (QMenu *m : std::as_const(m_documentMenus))
            menuBar()->addMenu(m);
    }
}

QAction *MainWindow::toolbarAction(const ToolbarTable &bar, const QString &key) const
{
    return findToolbarButton(*this, bar, key);
}

// ---- dispatch ----

void MainWindow::runMenuItem(const MenuTable &menu, int index)
{
    // An index out of range or a disabled row does nothing.
    if (index < 0 || index >= menu.items.size())
        return;
    const CommandRow &row = menu.items[index];
    if (!row.enabled)
        return;
    // Items of the document File menu switch the common dialog to its working filter before they
    // run.
    if (&menu == &CommandTables::documentFileMenu())
        m_commonDialog.useWorkingFilter();
    runRow(row);
}

void MainWindow::toolbarClick(const ToolbarTable &bar, const QString &key)
{
    // Any toolbar click first dismisses the element dialogs; an unknown key then runs nothing.
    DismissElementDialogs();
    if (const CommandRow *row = CommandTables::findToolbarKey(bar, key))
        runRow(*row);
}

void MainWindow::runRow(const CommandRow &row)
{
    // Separators, submenus and empty rows only give the menu its shape and run nothing.
    switch (row.kind) {
    case ActionKind::Wrap:
        WrapSelection(*this, row.open, row.close);
        break;
    case ActionKind::Prefix:
        prefixSelection(*this, row.open);
        break;
    case ActionKind::Replace:
        ReplaceSelection(*this, row.open);
        break;
    case ActionKind::Dialog:
        m_elementDialogs->open(row.dialog);
        break;
    case ActionKind::Command:
        runCommand(row.command);
        break;
    case ActionKind::Separator:
    case ActionKind::Submenu:
    case ActionKind::None:
        break;
    }
}

void MainWindow::runCommand(CommandId command)
{
    switch (command) {
    case CommandId::None: break;
    case CommandId::New: CreateUntitledDocument(); break;
    case CommandId::Open: OpenDocumentWithDialog(*this); break;
    case CommandId::Close:
        if (DocumentWindow *doc = activeDocument())
            doc->close();
        break;
    case CommandId::Save: SaveDocument(*this, activeDocument(), QString()); break;
    // The toolbar's Save differs from the menu's only in the file name it passes.
    case CommandId::SaveToolbar: SaveDocument(*this, activeDocument(), QStringLiteral("untitled.htm")); break;
    case CommandId::SaveAs: saveDocumentAs(*this, activeDocument()); break;
    // Exit goes through closeEvent and its prompts; ExitNow emits programEnded without asking.
    case CommandId::Exit: close(); break;
    case CommandId::ExitNow: emit programEnded(); break;
    case CommandId::Cut: CutToClipboard(*this); break;
    case CommandId::Copy: CopyToClipboard(*this); break;
    case CommandId::Paste: PasteFromClipboard(*this); break;
    case CommandId::Delete: DeleteForward(*this); break;
    case CommandId::SelectAll: SelectAllText(*this); break;
    case CommandId::Find: OpenFindDialog(*this, m_findState); break;
    case CommandId::FindNext: findNextMatch(*this, m_findState); break;
    case CommandId::HelpContents: ShowHelpContents(*this); break;
    case CommandId::About: showAboutWindow(*this); break;
    case CommandId::FontMenu: wrapInChosenFont(*this, true); break;
    case CommandId::FontToolbar: wrapInChosenFont(*this, false); break;
    case CommandId::Skeleton: insertPageSkeleton(*this); break;
    case CommandId::DateTime: insertDateTime(*this); break;
    case CommandId::Cascade: cascadeWindows(m_mdi); break;
    case CommandId::Tile: tileWindows(m_mdi); break;
    case CommandId::ArrangeIcons: arrangeIcons(m_mdi); break;
    case CommandId::Preview: previewDocument(*this); break;
    case CommandId::Replace: openReplaceDialog(*this); break;
    case CommandId::GoToLine: openGoToLineDialog(*this); break;
    // Undo and Redo do nothing when no document is active.
    case CommandId::Undo:
        if (TextControl *text = activeText())
            text->undo();
        break;
    case CommandId::Redo:
        if (TextControl *text = activeText())
            text->redo();
        break;
    }
}
