// The main window, the document table in use, captions, the close prompt and the toolbars.

#include "editorfixture.h"
#include "shell/aboutwindow.h"
#include "shell/documentwindow.h"
#include "shell/finddialog.h"
#include "shell/mainwindow.h"
#include "text/textcontrol.h"

#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolBar>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {
// The close prompt is built from these two parts around the caption. Tests compare it character
// for character, so these strings must follow the editor's text exactly.
const QString kPrompt1 = QStringLiteral("The text in [");
const QString kPrompt2 = QStringLiteral("] has changed.\n\rDo you want to save the changes?");

// For example, prompt("Untitled:2") gives "The text in [Untitled:2] has changed." followed by the
// save question.
QString prompt(const QString &caption)
{
    return kPrompt1 + caption + kPrompt2;
}

// Relative luminance of an sRGB colour: each channel is linearised, below 0.04045 by dividing by
// 12.92 and above by the 2.4 power curve, then weighted. White gives 1 and black gives 0.
double relativeLuminance(const QColor &c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The strongest contrast any pixel of the picture makes with the paper it is shown on.
double strongestContrast(const QIcon &icon, const QColor &paper)
{
    // The image is filled with the paper first, so the see-through parts of the picture count as
    // toolbar colour.
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(paper);
    QPainter p(&image);
    p.drawPixmap(0, 0, icon.pixmap(20, 20));
    p.end();
    const double lp = relativeLuminance(paper);
    // Starting at 1, the ratio of a colour with itself, a picture that matches the paper
    // everywhere scores 1.
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double l = relativeLuminance(image.pixelColor(x, y));
            // Contrast ratio of the lighter to the darker luminance, each plus 0.05. White on
            // black gives 1.05 / 0.05 = 21.
            best = std::max(best, (std::max(l, lp) + 0.05) / (std::min(l, lp) + 0.05));
        }
    }
    return best;
}

// A closed window lives on until the deferred deletes run; only then does a pointer tell.
void runDeferredDeletes()
{
    // Handles only the deleteLater requests waiting in the queue. After this, QPointer members of
    // closed windows read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// m_window and m_desktop come from EditorTestCase. Tests script the desktop by queuing message and
// file answers, then read the lists it fills: messages shown, save and font dialogs, and the
// clipboard.
class TestShell : public EditorTestCase
{
    Q_OBJECT
private slots:
    // The start state the other tests build on: a maximised frame titled Markwell, one unmodified
    // Untitled document in slot 1, find direction 1, and the document menus in the bar.
    void startsWithOneUntitledDocument()
    {
        MainWindow &w = *m_window;
        QVERIFY(w.isMaximized());
        QCOMPARE(w.windowTitle(), QStringLiteral("Markwell"));
        QCOMPARE(w.documentWindows().size(), 1);
        DocumentWindow *doc = w.activeDocument();
        QVERIFY(doc);
        QCOMPARE(doc->caption(), QStringLiteral("Untitled"));
        QCOMPARE(doc->slot(), 1);
        QVERIFY(!w.documentTable().state(1).modified);
        QCOMPARE(w.findState().direction, 1);
        // At start-up the current directory is the application's own directory.
        QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
        QVERIFY(w.showingDocumentMenus());
    }

    // The menus of the tables, with the View and Tools menus before Window.
    void documentMenuBarHasItsMenusInOrder()
    {
        QStringList titles;
        for (QAction *a : m_window->menuBar()->actions())
            titles << a->text();
        // The menu titles are compared with their mnemonic ampersands, in bar order.
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Elements", "Format", "&Layout",
                                      "Internet Explorer", "&View", "&Tools", "&Window", "&Help"}));
    }

    // A new document takes the lowest vacant slot, and its caption carries that slot number.
    // Vacant slots stay in the table, so it keeps three rows after the closes.
    void newDocumentsTakeNumberedCaptionsAndReuseSlots()
    {
        MainWindow &w = *m_window;
        DocumentWindow *second = w.CreateUntitledDocument();
        QCOMPARE(second->caption(), QStringLiteral("Untitled:2"));
        QCOMPARE(w.activeDocument(), second);
        DocumentWindow *third = w.CreateUntitledDocument();
        QCOMPARE(third->caption(), QStringLiteral("Untitled:3"));

        QVERIFY(second->close());
        QVERIFY(w.documentTable().state(2).vacant);
        // Slot 2 was freed by the close above, so the next new window takes it again and is
        // captioned Untitled:2.
        QCOMPARE(w.CreateUntitledDocument()->caption(), QStringLiteral("Untitled:2"));

        QVERIFY(w.documentWindow(1)->close());
        QVERIFY(third->close());
        // Slots 1 and 3 are both vacant now, and the lower one wins.
        QCOMPARE(w.CreateUntitledDocument()->slot(), 1);
        QCOMPARE(w.documentTable().size(), 3);
    }

    // A reused slot must not inherit the changed flag of the document closed there. Otherwise
    // closing the new window would ask again, and the message count would grow.
    void reusedSlotStartsUnmodified()
    {
        MainWindow &w = *m_window;
        DocumentWindow *second = w.CreateUntitledDocument();
        second->text()->setSelText(QStringLiteral("unsaved"));
        QVERIFY(w.documentTable().state(2).modified);
        // Answering No to the close prompt discards the unsaved text.
        m_desktop->messageAnswers.enqueue(Desktop::No);
        QVERIFY(second->close());
        DocumentWindow *again = w.CreateUntitledDocument();
        QCOMPARE(again->slot(), 2);
        QVERIFY(!w.documentTable().state(2).modified);
        const int asked = int(m_desktop->messages.size());
        QVERIFY(again->close());
        QCOMPARE(m_desktop->messages.size(), asked);
    }

    // New and Open open their windows alike: into the lowest vacant slot, unmodified even
    // where the slot's last document was left changed, shown, active and with the focus.
    void everyWayOfOpeningFillsTheVacantSlotAlike_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("new document") << false;
        QTest::newRow("file opened") << true;
    }
    // The frame is shown so that visibility and keyboard focus of the new window can be checked.
    void everyWayOfOpeningFillsTheVacantSlotAlike()
    {
        QFETCH(bool, fromFile);
        MainWindow &w = *m_window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        DocumentWindow *second = w.CreateUntitledDocument();
        second->text()->setSelText(QStringLiteral("unsaved"));
        m_desktop->messageAnswers.enqueue(Desktop::No);
        QVERIFY(second->close());
        // Lets the closed window be really deleted before the slot is filled again.
        runDeferredDeletes();
        QVERIFY(w.documentTable().state(2).vacant);

        // A real page on disk for the Open row to load.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<P>page</P>");
        file.close();
        QSignalSpy created(&w, &MainWindow::documentCreated);
        // This answer is queued in both rows, but only the Open item asks for a file.
        m_desktop->fileAnswers.enqueue(path);
        // In the document File menu, item 0 is New and item 1 is Open.
        w.runMenuItem(CommandTables::documentFileMenu(), fromFile ? 1 : 0);

        QCOMPARE(created.size(), 1);
        auto *opened = created.constFirst().constFirst().value<DocumentWindow *>();
        QCOMPARE(opened->slot(), 2);
        QCOMPARE(w.documentTable().size(), 2);
        QCOMPARE(w.documentWindow(2), opened);
        // An opened file's caption is its full path in capitals.
        QCOMPARE(opened->caption(), fromFile ? path.toUpper() : QStringLiteral("Untitled:2"));
        QCOMPARE(opened->text()->wholeText(), fromFile ? QStringLiteral("<P>page</P>") : QString());
        QVERIFY(!w.documentTable().state(2).vacant);
        QVERIFY(!w.documentTable().state(2).modified);
        QVERIFY(opened->isVisible());
        QCOMPARE(w.activeDocument(), opened);
        // Focus arrives through the event loop, so the check waits for it.
        QTRY_VERIFY(opened->text()->hasFocus());
    }

    // The windows of the editor keep the classic face and size; the sans-serif hint stands
    // in where the face is missing.
    void windowsUseTheClassicFont_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("bold");
        QTest::newRow("document window") << "document" << true;
        QTest::newRow("Find dialog") << "find" << true;
        QTest::newRow("About button") << "about" << false;
    }
    void windowsUseTheClassicFont()
    {
        QFETCH(QString, window);
        QFETCH(bool, bold);
        MainWindow &w = *m_window;
        QFont font;
        if (window == QLatin1String("document")) {
            font = w.activeDocument()->font();
        } else if (window == QLatin1String("find")) {
            // Item 7 of the Edit menu opens the Find dialog, found by its object name frmFind.
            w.runMenuItem(CommandTables::editMenu(), 7);
            auto *find = w.findChild<FindDialog *>(QStringLiteral("frmFind"));
            QVERIFY(find);
            font = find->font();
        } else {
            // Item 2 of the document Help menu opens the About window. Its Command1 button carries
            // the font.
            w.runMenuItem(CommandTables::documentHelpMenu(), 2);
            auto *about = w.findChild<AboutWindow *>(QStringLiteral("frmAbout"));
            QVERIFY(about);
            font = about->Command1->font();
        }
        // Family, style hint, size in points and weight are all checked. The sans-serif hint is
        // what applies where this face is missing.
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font.styleHint(), QFont::SansSerif);
        QCOMPARE(font.pointSizeF(), 8.25);
        QCOMPARE(font.bold(), bold);
    }

    // The flag is cleared between steps, so each kind of change must set it on its own: insert,
    // delete, typing, undo and replacing the whole text.
    void everyKindOfChangeMarksModified()
    {
        MainWindow &w = *m_window;
        TextControl *text = w.activeDocument()->text();
        auto resetFlag = [&] { w.documentTable().setModified(1, false); };

        text->setSelText(QStringLiteral("abc"));
        QVERIFY(w.documentTable().state(1).modified);
        resetFlag();
        text->selectRange(0, 1);
        text->setSelText(QString()); // an empty write deletes the selection
        QVERIFY(w.documentTable().state(1).modified);
        QCOMPARE(text->wholeText(), QStringLiteral("bc"));
        resetFlag();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("x"));
        QVERIFY(w.documentTable().state(1).modified);
        resetFlag();
        // Undoing the typed x is a change too, and sets the flag again.
        text->undo();
        QVERIFY(w.documentTable().state(1).modified);
        resetFlag();
        text->setWholeText(QStringLiteral("whole"));
        QVERIFY(w.documentTable().state(1).modified);
    }

    // Closing the last, unmodified document asks nothing, leaves the table with no open document,
    // and puts the reduced main menus back.
    void unmodifiedWindowClosesWithoutAsking()
    {
        QVERIFY(m_window->activeDocument()->close());
        QVERIFY(m_desktop->messages.isEmpty());
        QVERIFY(!m_window->documentTable().AnyDocumentOpen());
        QVERIFY(!m_window->showingDocumentMenus());
    }

    // The prompt's title is the product name, also while a maximised document has put its
    // caption into the frame's title.
    void closePromptAsksWithExactTextStyleAndTitle_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("document window normal") << false;
        QTest::newRow("document window maximised") << true;
    }
    void closePromptAsksWithExactTextStyleAndTitle()
    {
        QFETCH(bool, maximised);
        DocumentWindow *doc = m_window->activeDocument();
        if (maximised) {
            // A maximised document puts its caption into the frame's title in brackets.
            doc->showMaximized();
            QCOMPARE(m_window->windowTitle(), QStringLiteral("Markwell - [Untitled]"));
        }
        doc->text()->setSelText(QStringLiteral("x"));
        // Cancel makes close() return false.
        m_desktop->messageAnswers.enqueue(Desktop::Cancel);
        QVERIFY(!doc->close());
        QCOMPARE(m_desktop->messages.size(), 1);
        const ScriptedDesktop::Message &m = m_desktop->messages.constFirst();
        QCOMPARE(m.text, prompt(QStringLiteral("Untitled")));
        // Three buttons with the exclamation icon.
        QCOMPARE(m.style, MessageButtons::YesNoCancel | MessageIcon::Exclamation);
        QCOMPARE(m.title, QStringLiteral("Markwell"));
        // Cancel: the window stays, still modified.
        runDeferredDeletes();
        // Counted only after deferred deletes, so a window that had really been closed would not
        // be counted.
        QCOMPARE(m_window->documentWindows().size(), 1);
        QVERIFY(m_window->documentTable().state(1).modified);
    }

    // Yes on an untitled document opens the save dialog proposing untitled.htm, then writes the
    // text to the chosen path.
    void closePromptYesSavesUntitledProposingName()
    {
        QTemporaryDir dir;
        DocumentWindow *doc = m_window->activeDocument();
        doc->text()->setSelText(QStringLiteral("<P>"));
        const QString path = dir.filePath("saved.htm");
        m_desktop->messageAnswers.enqueue(Desktop::Yes);
        m_desktop->fileAnswers.enqueue(path);
        QVERIFY(doc->close());
        QCOMPARE(m_desktop->saveDialogs.size(), 1);
        QCOMPARE(m_desktop->saveDialogs.constFirst().fileName, QStringLiteral("untitled.htm"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The saved file ends with CRLF: the three typed characters become "<P>\r\n".
        QCOMPARE(f.readAll(), QByteArray("<P>\r\n"));
    }

    // A cancelled file dialog or a failed write keeps the window open and modified.
    void closePromptYesWithoutSaveKeepsWindow_data()
    {
        QTest::addColumn<bool>("cancelDialog");
        QTest::newRow("file dialog cancelled") << true;
        QTest::newRow("write fails") << false;
    }
    void closePromptYesWithoutSaveKeepsWindow()
    {
        QFETCH(bool, cancelDialog);
        QTemporaryDir dir;
        // A plain file named "file" makes the later path file/below.htm point under something that
        // is not a directory, so the write fails.
        QFile blocker(dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DocumentWindow *doc = m_window->activeDocument();
        doc->text()->setSelText(QStringLiteral("work"));
        m_desktop->messageAnswers.enqueue(Desktop::Yes);
        if (cancelDialog)
            m_desktop->fileAnswers.enqueue(std::nullopt);
        else
            m_desktop->fileAnswers.enqueue(dir.filePath("file/below.htm"));
        QVERIFY(!doc->close());
        QCOMPARE(m_window->documentWindows().size(), 1);
        QVERIFY(m_window->documentTable().state(1).modified);
        QCOMPARE(doc->caption(), QStringLiteral("Untitled"));
        if (!cancelDialog) {
            // A failed write shows a second message with only an OK button, titled like the
            // prompt.
            QCOMPARE(m_desktop->messages.size(), 2);
            QCOMPARE(m_desktop->messages.last().style, MessageButtons::OkOnly | MessageIcon::Exclamation);
            QCOMPARE(m_desktop->messages.last().title, QStringLiteral("Markwell"));
        }
    }

    // Closing the main window asks every document first and closes them only when none
    // refused: a Cancel leaves every window open with its text, also the ones already answered.
    void closingMainWindowAsksAllThenClosesAll_data()
    {
        QTest::addColumn<bool>("firstModified");
        QTest::addColumn<int>("firstAnswer");
        // The first row's firstAnswer is No, so no save dialog is scripted. In the third row the
        // first document is never asked, so its 0 is never read.
        QTest::addColumn<QString>("saveAs"); // the file name the Yes answer gives; empty: cancelled
        QTest::addColumn<QStringList>("asked");
        const QStringList both{"Untitled", "Untitled:2"};
        QTest::newRow("No on the first, Cancel on the second") << true << int(Desktop::No) << QString() << both;
        QTest::newRow("Yes on the first, Cancel on the second") << true << int(Desktop::Yes) << "one.htm" << both;
        QTest::newRow("first unmodified, Cancel on the second") << false << 0 << QString() << QStringList{"Untitled:2"};
        // Once the first save dialog is cancelled, the second document is never asked: only one
        // prompt is shown.
        QTest::newRow("Yes on the first, its file dialog cancelled") << true << int(Desktop::Yes) << QString()
                                                                      << QStringList{"Untitled"};
    }
    void closingMainWindowAsksAllThenClosesAll()
    {
        QFETCH(bool, firstModified);
        QFETCH(int, firstAnswer);
        QFETCH(QString, saveAs);
        QFETCH(QStringList, asked);
        QTemporaryDir dir;
        MainWindow &w = *m_window;
        QSignalSpy ended(&w, &MainWindow::programEnded);
        // QPointer turns null when its window is deleted, which the end of the test relies on.
        QPointer<DocumentWindow> first = w.activeDocument();
        if (firstModified)
            first->text()->setSelText(QStringLiteral("one"));
        QPointer<DocumentWindow> second = w.CreateUntitledDocument();
        second->text()->setSelText(QStringLiteral("two"));
        QPointer<DocumentWindow> third = w.CreateUntitledDocument(); // unmodified: never asks

        if (firstModified) {
            // An answer is queued only for a modified first document, because unmodified ones are
            // not asked.
            m_desktop->messageAnswers.enqueue(firstAnswer);
            if (firstAnswer == Desktop::Yes)
                m_desktop->fileAnswers.enqueue(saveAs.isEmpty() ? std::nullopt
                                                                : std::optional<QString>(dir.filePath(saveAs)));
        }
        // The Cancel meant for the second document. In the last row asking stops before it, so it
        // stays unused in the queue.
        m_desktop->messageAnswers.enqueue(Desktop::Cancel);
        // Any refusal makes the frame's close fail, and no document window is closed.
        QVERIFY(!w.close());
        runDeferredDeletes();

        QStringList prompts;
        for (const QString &caption : asked)
            prompts << prompt(caption);
        QStringList shown;
        for (const ScriptedDesktop::Message &m : std::as_const(m_desktop->messages))
            shown << m.text;
        // The prompts must appear in slot order, and only for modified documents.
        QCOMPARE(shown, prompts);
        QVERIFY(first && second && third);
        // All three windows survive, in their original order.
        QCOMPARE(w.documentWindows(), (QList<DocumentWindow *>{first, second, third}));
        QCOMPARE(first->text()->wholeText(), firstModified ? QStringLiteral("one") : QString());
        QCOMPARE(second->text()->wholeText(), QStringLiteral("two"));
        const bool saved = !saveAs.isEmpty();
        QCOMPARE(QFile::exists(dir.filePath("one.htm")), saved);
        // A Yes that wrote the file clears the first document's flag even though the frame stayed
        // open.
        QCOMPARE(w.documentTable().state(1).modified, firstModified && !saved);
        QVERIFY(w.documentTable().state(2).modified);
        QCOMPARE(ended.count(), 0);

        // Asked again and answered No throughout: everything closes and the program ends.
        m_desktop->messageAnswers.clear();
        // The queue is cleared first because the last row leaves its Cancel behind. Two No answers
        // cover the first and second documents; where the first was saved, only one is used.
        m_desktop->messageAnswers << Desktop::No << Desktop::No;
        // With no refusal, every window closes and programEnded fires once.
        QVERIFY(w.close());
        runDeferredDeletes();
        QVERIFY(!first && !second && !third);
        QVERIFY(!w.documentTable().AnyDocumentOpen());
        QCOMPARE(ended.count(), 1);
    }

    // Logout or shutdown: with interaction allowed the close prompts run as for closing the
    // main window, and a Cancel asks the session to stop ending.
    void sessionEndAsksLikeClosingTheMainWindow()
    {
        MainWindow &w = *m_window;
        QSignalSpy ended(&w, &MainWindow::programEnded);
        QSignalSpy unattended(&w, &MainWindow::sessionEndingWithoutInteraction);
        QPointer<DocumentWindow> first = w.activeDocument(); // unmodified: never asks
        QPointer<DocumentWindow> second = w.CreateUntitledDocument();
        second->text()->setSelText(QStringLiteral("two"));

        m_desktop->messageAnswers.enqueue(Desktop::Cancel);
        // Returning true asks the session not to end. Only the modified second document was asked.
        QVERIFY(w.sessionEnding(true)); // cancel the logout
        runDeferredDeletes();
        QCOMPARE(m_desktop->messages.size(), 1);
        QCOMPARE(m_desktop->messages.constFirst().text, prompt(QStringLiteral("Untitled:2")));
        QVERIFY(first && second);
        QCOMPARE(second->text()->wholeText(), QStringLiteral("two"));
        QCOMPARE(ended.count(), 0);

        m_desktop->messageAnswers.enqueue(Desktop::No);
        // After No, everything closes, the call returns false and the program ends. Because
        // interaction was allowed, the unattended signal never fires.
        QVERIFY(!w.sessionEnding(true));
        runDeferredDeletes();
        QVERIFY(!first && !second);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(unattended.count(), 0);
    }

    // Without interaction nothing can be asked: the editor announces it (the recovery copies
    // are brought up to date on that signal) and closes nothing.
    void sessionEndWithoutInteractionAsksNothing()
    {
        MainWindow &w = *m_window;
        QSignalSpy ended(&w, &MainWindow::programEnded);
        QSignalSpy unattended(&w, &MainWindow::sessionEndingWithoutInteraction);
        QPointer<DocumentWindow> doc = w.activeDocument();
        doc->text()->setSelText(QStringLiteral("typed"));
        // With interaction forbidden, the call returns false, emits the unattended signal once,
        // shows nothing and leaves the modified text in place.
        QVERIFY(!w.sessionEnding(false));
        runDeferredDeletes();
        QCOMPARE(unattended.count(), 1);
        QVERIFY(m_desktop->messages.isEmpty());
        QVERIFY(doc);
        QCOMPARE(doc->text()->wholeText(), QStringLiteral("typed"));
        QVERIFY(w.documentTable().state(1).modified);
        QCOMPARE(ended.count(), 0);
    }

    void mainMenusWhileNoDocumentIsOpen()
    {
        MainWindow &w = *m_window;
        QVERIFY(w.activeDocument()->close());
        QStringList titles;
        for (QAction *a : w.menuBar()->actions())
            titles << a->text();
        // With no document open, the bar holds only File and a Help written without an ampersand.
        QCOMPARE(titles, (QStringList{"&File", "Help"}));
        // Item 3 of the main File menu is Exit. Triggering it emits programEnded.
        QAction *exit = w.menuAction(CommandTables::mainFileMenu(), 3);
        QVERIFY(exit);
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
        QSignalSpy ended(&w, &MainWindow::programEnded);
        exit->trigger();
        QCOMPARE(ended.count(), 1);

        // Item 0 of the main File menu creates a document. Its caption reads Untitled:1, and the
        // document menus come back.
        w.menuAction(CommandTables::mainFileMenu(), 0)->trigger();
        QCOMPARE(w.activeDocument()->caption(), QStringLiteral("Untitled:1"));
        QVERIFY(w.showingDocumentMenus());
    }

    void toolbarsWithoutDocumentDoNothingQuietly()
    {
        MainWindow &w = *m_window;
        QVERIFY(w.activeDocument()->close());
        for (const ToolbarTable *bar : {&CommandTables::mainToolbar(), &CommandTables::formatToolbar(),
                                        &CommandTables::htmlToolbar()}) {
            // Every button except separators, New and Open is clicked while no document is open.
            for (const CommandRow &row : bar->buttons) {
                if (row.kind == ActionKind::Separator || row.key == QLatin1String("New")
                    || row.key == QLatin1String("Open"))
                    continue;
                w.toolbarClick(*bar, row.key);
            }
        }
        QVERIFY(m_desktop->messages.isEmpty());
        QVERIFY(m_desktop->saveDialogs.isEmpty());
        // Font is the only button that asks before it finds no document, so exactly one font
        // dialog is recorded.
        QCOMPARE(m_desktop->fontDialogs.size(), 1); // the Font key asks first, then fails
        QVERIFY(w.documentWindows().isEmpty());

        // New still works afterwards and opens one window.
        w.toolbarAction(CommandTables::mainToolbar(), QStringLiteral("New"))->trigger();
        QCOMPARE(w.documentWindows().size(), 1);
    }

    void toolbarsHaveTheirButtonsInOrder_data()
    {
        QTest::addColumn<QString>("bar");
        // Tooltips are listed only for real buttons, so there is one fewer entry per separator.
        QTest::addColumn<QStringList>("layout"); // keys, "|" for a separator
        QTest::addColumn<QStringList>("tooltips");
        QTest::newRow("main") << "tlbarMain"
                              << QStringList{"|", "New", "Open", "Save", "|", "Cut", "Copy", "Paste", "|",
                                             "TagBrowser", "ActiveX", "|", "IE"}
                              << QStringList{"Create New File", "Open File", "Save File", "Cut Selection",
                                             "Copy Selection", "Paste Text", "Browse HTML Tags",
                                             "Browse ActiveX Controls", "Preview Page (Internet Explorer)"};
        // The tooltip strings are compared exactly as the toolbar sets them.
        QTest::newRow("format") << "tlbarFormat"
                                << QStringList{"|", "Bold", "Italic", "Underline", "BlockQuote", "|", "Center",
                                               "Right", "|", "Font", "|", "LineBreak", "Header"}
                                << QStringList{"Bold", "Italic", "Underline", "Block Quotes", "Center",
                                               "Right Align", "Change Font", "Insert Line Break", "Inser Header"};
    }
    void toolbarsHaveTheirButtonsInOrder()
    {
        QFETCH(QString, bar);
        QFETCH(QStringList, layout);
        QFETCH(QStringList, tooltips);
        auto *toolbar = m_window->findChild<QToolBar *>(bar);
        QVERIFY(toolbar);
        QStringList seen;
        QStringList tips;
        for (QAction *a : toolbar->actions()) {
            if (a->isSeparator()) {
                seen << "|";
                continue;
            }
            // Each button's key lives in a dynamic property named key.
            seen << a->property("key").toString();
            tips << a->toolTip();
            // The object name in the failure message identifies a button that lacks a picture.
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
            QVERIFY(a->isEnabled());
        }
        QCOMPARE(seen, layout);
        QCOMPARE(tips, tooltips);
    }

    // The toolbars are fixed: right-clicking them or the menu bar offers no menu that could hide them.
    void noContextMenuOnToolbarsOrMenuBar_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("main toolbar") << "tlbarMain";
        QTest::newRow("format toolbar") << "tlbarFormat";
        QTest::newRow("HTML toolbar") << "tlbarHTML";
        // An empty target selects the menu bar instead of a toolbar.
        QTest::newRow("menu bar") << QString();
    }
    void noContextMenuOnToolbarsOrMenuBar()
    {
        QFETCH(QString, target);
        QWidget *widget = target.isEmpty() ? static_cast<QWidget *>(m_window->menuBar())
                                           : m_window->findChild<QToolBar *>(target);
        QVERIFY(widget);
        QVERIFY(widget->isVisible());
        // A point 4 pixels from the right edge, past the last button, where a bar would offer its
        // own menu.
        const QPoint at(widget->width() - 4, widget->height() / 2); // the empty end
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        QWidget *popup = QApplication::activePopupWidget();
        // Any popup is closed before the check, so a failing row does not leave a menu open for
        // the next one.
        if (popup)
            popup->close();
        QVERIFY2(!popup, "a context menu opened");
        // QMainWindow::createPopupMenu lists the toolbars to show or hide. A null result means no
        // such menu is offered.
        std::unique_ptr<QMenu> menu(m_window->createPopupMenu());
        QVERIFY(!menu);
    }

    // Every toolbar picture can be made out on a light and on a dark toolbar: some part of it
    // stands from the toolbar at least as far as controls must (3:1). The toolbars draw their
    // pictures for their own colour, also when it changes while they are shown.
    void toolbarPicturesStandOutOnLightAndDarkToolbars_data()
    {
        QTest::addColumn<QColor>("toolbar");
        QTest::newRow("light") << QColor(239, 239, 239);
        QTest::newRow("dark") << QColor(45, 45, 45);
    }
    void toolbarPicturesStandOutOnLightAndDarkToolbars()
    {
        QFETCH(QColor, toolbar);
        QStringList faint;
        for (const ToolbarTable *table : {&CommandTables::mainToolbar(), &CommandTables::formatToolbar(),
                                          &CommandTables::htmlToolbar()}) {
            auto *bar = m_window->findChild<QToolBar *>(table->objectName);
            QVERIFY(bar);
            QPalette palette = bar->palette();
            // The toolbar colour is changed while the bar is shown. The icons read next must
            // already follow it.
            palette.setColor(bar->backgroundRole(), toolbar);
            bar->setPalette(palette);
            for (const CommandRow &row : table->buttons) {
                if (row.kind == ActionKind::Separator)
                    continue;
                // Actions are found by an object name equal to their key.
                QAction *action = bar->findChild<QAction *>(row.key);
                QVERIFY2(action, qPrintable(row.key));
                // Below 3:1 against the toolbar, the button's key is collected, so one failure
                // lists every faint picture.
                if (strongestContrast(action->icon(), toolbar) < 3.0)
                    faint << row.key;
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1String(", "))));
    }

    // The help file names each toolbar button as the user sees it: by its tooltip, or by the
    // tag its picture shows when it has none.
    void helpNamesToolbarButtonsByTheirTooltips_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("bar");
        QTest::newRow("main") << "Main toolbar" << "tlbarMain";
        QTest::newRow("format") << "Format toolbar" << "tlbarFormat";
        QTest::newRow("HTML") << "HTML toolbar" << "tlbarHTML";
    }
    void helpNamesToolbarButtonsByTheirTooltips()
    {
        QFETCH(QString, heading);
        QFETCH(QString, bar);
        // QFINDTESTDATA locates the help file relative to the test source.
        QFile help(QFINDTESTDATA("../resources/Markwell.html"));
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(help.readAll());
        // The section runs from the toolbar's h3 heading to the next </table>.
        const qsizetype from = html.indexOf(QStringLiteral("<h3>") + heading + QStringLiteral("</h3>"));
        QVERIFY(from >= 0);
        const qsizetype to = html.indexOf(QStringLiteral("</table>"), from);
        const QString section = html.mid(from, to - from);
        QStringList named;
        // Takes the first cell of each table row. The lazy match stops at the first </td>, and
        // dots match line breaks.
        static const QRegularExpression firstCell(QStringLiteral("<tr><td>(.*?)</td>"),
                                                  QRegularExpression::DotMatchesEverythingOption);
        for (auto it = firstCell.globalMatch(section); it.hasNext();) {
            const QString cell = it.next().captured(1).simplified();
            // One cell may name several buttons, separated by a comma and a space.
            named << cell.split(QStringLiteral(", "));
        }
        QStringList seen;
        for (QAction *a : m_window->findChild<QToolBar *>(bar)->actions()) {
            if (!a->isSeparator())
                seen << (a->toolTip().isEmpty() ? a->property("key").toString() : a->toolTip());
        }
        // Both lists are sorted, so only the names and how often each occurs must agree, not their
        // order.
        named.sort();
        seen.sort();
        QCOMPARE(named, seen);
    }

    void toolbarSaveWritesUnderKnownNameWithoutAsking()
    {
        QTemporaryDir dir;
        MainWindow &w = *m_window;
        TextControl *text = w.activeDocument()->text();
        text->setSelText(QStringLiteral("a"));
        m_desktop->fileAnswers.enqueue(dir.filePath("page.htm"));
        // The first Save on an untitled document asks for a name, proposing untitled.htm. The
        // caption then becomes the path in capitals.
        w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("Save"));
        QCOMPARE(m_desktop->saveDialogs.size(), 1);
        QCOMPARE(m_desktop->saveDialogs.constFirst().fileName, QStringLiteral("untitled.htm"));
        QCOMPARE(w.activeDocument()->caption(), dir.filePath("page.htm").toUpper());
        text->setSelText(QStringLiteral("b"));
        // With a known name, Save writes directly: the dialog count stays 1.
        w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("Save"));
        QCOMPARE(m_desktop->saveDialogs.size(), 1);
        QFile f(dir.filePath("page.htm"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Both saves go to the same file, which finally holds "ab" and CRLF, and the flag is
        // cleared.
        QCOMPARE(f.readAll(), QByteArray("ab\r\n"));
        QVERIFY(!w.documentTable().state(1).modified);
    }

    void clipboardKeysOfMainToolbar()
    {
        MainWindow &w = *m_window;
        TextControl *text = w.activeDocument()->text();
        text->setWholeText(QStringLiteral("hello world"));
        text->selectRange(0, 5);
        // Cut puts the selected "hello" on the desktop clipboard and leaves " world".
        w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("Cut"));
        QCOMPARE(m_desktop->clipboard, QStringLiteral("hello"));
        QCOMPARE(text->wholeText(), QStringLiteral(" world"));
        m_desktop->clipboard = QStringLiteral("bye");
        // Start 6 with length 0 places the caret at the end of " world".
        text->selectRange(6, 0);
        w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("Paste"));
        QCOMPARE(text->wholeText(), QStringLiteral(" worldbye"));
    }

    void windowMenuTilesFullWidthTopToBottom()
    {
        MainWindow &w = *m_window;
        w.CreateUntitledDocument();
        w.CreateUntitledDocument();
        // Item 1 of the Window menu tiles: each of the three windows spans the full width from the
        // left edge, and they are stacked at rising tops.
        w.runMenuItem(CommandTables::windowMenu(), 1);
        const QRect area = w.mdiArea()->viewport()->rect();
        QList<int> tops;
        for (DocumentWindow *d : w.documentWindows()) {
            QCOMPARE(d->geometry().width(), area.width());
            QCOMPARE(d->geometry().left(), 0);
            tops << d->geometry().top();
        }
        std::sort(tops.begin(), tops.end());
        QCOMPARE(tops.first(), 0);
        QVERIFY(tops[1] > tops[0] && tops[2] > tops[1]);

        // Item 0 cascades, so no two windows keep the same corner.
        w.runMenuItem(CommandTables::windowMenu(), 0); // cascade
        QVERIFY(w.documentWindows().at(0)->geometry().topLeft() != w.documentWindows().at(1)->geometry().topLeft());
    }

    // Cascade as desktop editors do: large windows, each one title bar down and right of the
    // one behind it, so every caption shows, all inside the frame.
    void cascadeLeavesWindowsLarge_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("four in 1280x900") << QSize(1280, 900) << 4 << false;
        QTest::newRow("four, the active one maximised") << QSize(1280, 900) << 4 << true;
        QTest::newRow("twelve in 800x600 start over at the corner") << QSize(800, 600) << 12 << false;
    }
    void cascadeLeavesWindowsLarge()
    {
        QFETCH(QSize, frame);
        QFETCH(int, count);
        QFETCH(bool, maximised);
        MainWindow &w = *m_window;
        w.showNormal();
        w.resize(frame);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 1; i < count; ++i)
            w.CreateUntitledDocument();
        DocumentWindow *active = w.activeDocument();
        if (maximised)
            active->showMaximized();
        w.runMenuItem(CommandTables::windowMenu(), 0);

        const QRect area = w.mdiArea()->viewport()->rect();
        // The top of the window's content inside its frame is one title bar plus border, and
        // serves as the cascade step.
        const int step = active->widget()->geometry().top(); // the title bar, frame included
        QVERIFY2(step >= 12, qPrintable(QString::number(step)));
        QSet<int> offsets;
        for (DocumentWindow *d : w.documentWindows()) {
            const QRect g = d->geometry();
            QVERIFY(!d->isMaximized());
            QVERIFY2(area.contains(g), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
            // Each window must be at least two thirds of the area's width and height.
            QVERIFY(3 * g.width() >= 2 * area.width());
            QVERIFY(3 * g.height() >= 2 * area.height());
            QCOMPARE(g.size(), active->geometry().size());
            // Windows move down and right by the same amount, in whole steps.
            QCOMPARE(g.x() - area.x(), g.y() - area.y());
            QCOMPARE((g.x() - area.x()) % step, 0);
            offsets << g.x() - area.x();
        }
        // Four fit with a title bar between each; twelve start over, filling every place.
        const int places = int(offsets.size());
        // The number of distinct places is the count of steps that still fit the window inside the
        // area, capped by the window count. For instance, an area 560 high, windows 400 high and a
        // step of 24 give 160 / 24 + 1 = 7 places, so twelve windows start over at the corner.
        QCOMPARE(places, qMin(count, (area.height() - active->height()) / step + 1));
        for (int i = 0; i < places; ++i)
            QVERIFY(offsets.contains(i * step));
        if (count == 4)
            QCOMPARE(places, 4);
        // The active window stays in front.
        QCOMPARE(w.mdiArea()->subWindowList(QMdiArea::StackingOrder).constLast(), active);
        QCOMPARE(w.activeDocument(), active);
    }

    void arrangeIconsLinesUpMinimisedWindows()
    {
        MainWindow &w = *m_window;
        DocumentWindow *a = w.activeDocument();
        DocumentWindow *b = w.CreateUntitledDocument();
        a->showMinimized();
        b->showMinimized();
        a->move(300, 40);
        // Item 2 of the Window menu lines up the minimised windows along the bottom, from the left
        // edge, each directly right of the one before. Window a lands at the left even though it
        // was moved away first.
        w.runMenuItem(CommandTables::windowMenu(), 2);
        const QRect area = w.mdiArea()->viewport()->rect();
        QCOMPARE(a->geometry().bottom(), area.bottom());
        QCOMPARE(b->geometry().bottom(), area.bottom());
        QCOMPARE(a->geometry().left(), 0);
        QCOMPARE(b->geometry().left(), a->geometry().right() + 1);
    }
};

// Widgets are involved, so this needs a full QApplication.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
