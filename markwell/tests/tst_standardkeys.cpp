/*
 * Checks that the desktop's standard keys reach the editor's commands, that both File menus show
 * those keys beside the right items, and that Undo and Redo follow the document that is active.
 * Each test builds its own EditorFixture. Keys are sent to its MainWindow or to a document's text.
 * The results are read back from the fixture: its window list, and the open dialogs, save dialogs
 * and program launches listed under its desktop.
 */
#include "showandfocus.h"
#include "privatexdg.h"
#include "shell/standardkeys.h"

#include <QStandardPaths>
#include <QtTest>

class TestStandardKeys : public QObject
{
    Q_OBJECT
    // No web browser is known here: pages go to xdg-open.
    PrivateXdg m_xdg;

private slots:
    // Test mode points QStandardPaths at test locations, so whatever the editor reads or writes
    // there stays apart from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void keysReachTheirCommands_data()
    {
        // The expected string is decoded by keysReachTheirCommands: "windows N" is a count of
        // document windows, and each other value names one effect to look for.
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("fromText"); // typed in a document's text, else with no document open
        QTest::addColumn<QString>("expected");
        // The fixture starts with one document, so Ctrl+N typed in its text gives 2 windows; with
        // that document closed first, the same key gives 1.
        QTest::newRow("Ctrl+N new document") << (Qt::CTRL | Qt::Key_N) << true << "windows 2";
        QTest::newRow("Ctrl+N with no document") << (Qt::CTRL | Qt::Key_N) << false << "windows 1";
        QTest::newRow("Ctrl+O open") << (Qt::CTRL | Qt::Key_O) << true << "open dialog";
        QTest::newRow("Ctrl+O with no document") << (Qt::CTRL | Qt::Key_O) << false << "open dialog";
        // The test only checks that the string starts with "save dialog"; it then requires a
        // single dialog whose file name is empty.
        QTest::newRow("Ctrl+S save, as the menu's Save") << (Qt::CTRL | Qt::Key_S) << true << "save dialog ''";
        QTest::newRow("Ctrl+Shift+S save as") << (Qt::CTRL | Qt::SHIFT | Qt::Key_S) << true << "save dialog ''";
        QTest::newRow("Ctrl+W close document") << (Qt::CTRL | Qt::Key_W) << true << "windows 0";
        QTest::newRow("Ctrl+Q close the editor") << (Qt::CTRL | Qt::Key_Q) << true << "ended";
        QTest::newRow("F12 preview") << QKeyCombination(Qt::Key_F12) << true << "browser";
    }
    void keysReachTheirCommands()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(bool, fromText);
        QFETCH(QString, expected);
        EditorFixture e;
        QSignalSpy ended(&e.w, &MainWindow::programEnded);
        // Window-bound shortcuts fire only in the active window, so the test waits for activation
        // before any key is sent.
        e.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.w));
        QWidget *target = &e.w;
        if (fromText) {
            e.text()->setFocus();
            QTRY_VERIFY(e.text()->hasFocus());
            target = e.text();
        } else {
            // Closing the only document gives the no-document state; QTRY polls because the window
            // list may shrink only after events are processed.
            e.w.activeDocument()->close();
            QTRY_VERIFY(e.w.documentWindows().isEmpty());
        }

        QTest::keyClick(target, key.key(), key.keyboardModifiers());

        // "windows " is eight characters, so mid(8) leaves the count, e.g. "windows 2" gives 2.
        if (expected.startsWith("windows "))
            QTRY_COMPARE(e.w.documentWindows().size(), expected.mid(8).toInt());
        else if (expected == "open dialog")
            QCOMPARE(e.desktop.openDialogs.size(), 1);
        else if (expected.startsWith("save dialog")) {
            QCOMPARE(e.desktop.saveDialogs.size(), 1);
            QCOMPARE(e.desktop.saveDialogs[0].fileName, QString());
        } else if (expected == "ended")
            QCOMPARE(ended.size(), 1);
        else if (expected == "browser") {
            QCOMPARE(e.desktop.launches.size(), 1);
            QCOMPARE(e.desktop.launches[0].program, "xdg-open");
        }
        // After Ctrl+W no window numbered 1 remains and this check is skipped; otherwise its text
        // must still be empty, so the key was taken as a command and not typed.
        if (fromText && e.w.documentWindow(1))
            QCOMPARE(e.w.documentWindow(1)->text()->wholeText(), QString()); // the key typed nothing
    }

    // The keys show beside the items that run their commands, wherever those stand, in both
    // File menus; no other File item gets one.
    void fileMenusShowTheStandardKeys_data()
    {
        QTest::addColumn<bool>("documentMenu");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("shown");
        // The column holds CommandId as int; the test casts it back, so rows can still be written
        // with the enum.
        const auto row = [](const char *name, bool doc, CommandId c, const char *key) {
            QTest::newRow(name) << doc << int(c) << QString::fromLatin1(key);
        };
        row("document: New", true, CommandId::New, "Ctrl+N");
        row("document: Open", true, CommandId::Open, "Ctrl+O");
        row("document: Close", true, CommandId::Close, "Ctrl+W");
        row("document: Save", true, CommandId::Save, "Ctrl+S");
        row("document: Save As", true, CommandId::SaveAs, "Ctrl+Shift+S");
        row("document: Exit", true, CommandId::Exit, "Ctrl+Q");
        row("main: New", false, CommandId::New, "Ctrl+N");
        row("main: Open", false, CommandId::Open, "Ctrl+O");
        row("main: Exit", false, CommandId::ExitNow, "Ctrl+Q");
    }
    void fileMenusShowTheStandardKeys()
    {
        QFETCH(bool, documentMenu);
        QFETCH(int, command);
        QFETCH(QString, shown);
        EditorFixture e;
        const MenuTable &file = documentMenu ? CommandTables::documentFileMenu() : CommandTables::mainFileMenu();
        int keyed = 0;
        for (int i = 0; i < file.items.size(); ++i) {
            QAction *action = e.w.menuAction(file, i);
            QVERIFY(action);
            // Only items with a shortcut are counted, and the total must equal the number of rows
            // for that menu, so a key on any unlisted item fails every row of it.
            if (action->shortcut().isEmpty())
                continue;
            ++keyed;
            if (file.items[i].command == CommandId(command)) {
                QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shown);
                // Every binding of the desktop works; the menu shows the first.
                QCOMPARE(action->shortcuts(), standardKeysOf(CommandId(command)));
            }
        }
        // 6 and 3 are the counts of document and main rows in the data table.
        QCOMPARE(keyed, documentMenu ? 6 : 3);
    }

    void undoAndRedoFollowTheActiveDocument()
    {
        EditorFixture e;
        const MenuTable &edit = CommandTables::editMenu();
        QAction *undo = e.w.menuAction(edit, CommandTables::findCommandRow(edit, CommandId::Undo));
        QAction *redo = e.w.menuAction(edit, CommandTables::findCommandRow(edit, CommandId::Redo));
        QVERIFY(undo && redo);
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
        // Reads "U" or "-", then "R" or "-"; e.g. "U-" means only Undo is enabled.
        auto state = [&] { return QString::fromLatin1(undo->isEnabled() ? "U" : "-") + (redo->isEnabled() ? "R" : "-"); };
        QCOMPARE(state(), "--");

        QVERIFY(showAndFocus(e));
        TextControl *first = e.text();
        // One Ctrl+Z is expected to remove both typed characters, so the two keystrokes must form
        // a single undo step.
        QTest::keyClicks(first, "ab");
        QCOMPARE(state(), "U-");
        // The keys run the menu items, as the menu would.
        QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(first->wholeText(), QString());
        QCOMPARE(state(), "-R");
        QTest::keyClick(first, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(first->wholeText(), QStringLiteral("ab"));
        QCOMPARE(state(), "U-");

        // Another document has nothing to undo; back in the first, its history counts again.
        DocumentWindow *second = e.w.CreateUntitledDocument();
        // QTRY waits until the new untitled window has become active; its empty history then
        // disables both actions.
        QTRY_COMPARE(e.w.activeDocument(), second);
        QCOMPARE(state(), "--");
        // Showing the first document again must re-enable Undo from its own history; QTRY waits
        // for the activation to reach the actions.
        e.w.showDocumentWindow(e.w.documentWindow(1));
        QTRY_COMPARE(state(), "U-");
        // Triggering the action directly must act on the first document, just as its key did.
        undo->trigger();
        QCOMPARE(first->wholeText(), QString());
        QCOMPARE(state(), "-R");
    }
};

QTEST_MAIN(TestStandardKeys)
#include "tst_standardkeys.moc"
