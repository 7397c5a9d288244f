/*
 * Drives the editor's Edit menu, toolbar buttons, shortcuts and keyboard and mouse selection
 * gestures through an EditorFixture, then checks the text, caret, clipboard and modified flag they
 * leave. The fixture's desktop records clipboard text, messages, launches and font dialogs, so
 * each test reads from it what a command did. Helpers in the anonymous namespace read the
 * Scintilla selections of a TextControl and compute the text a command should leave from them.
 * They also send mouse drags between text positions. Tests that send keys or mouse events first
 * show and focus the window, so that shortcuts and focus behave as in use.
 */
#include "editingsurface.h"
#include "showandfocus.h"
#include "core/app/editorsettings.h"
#include "shell/documentwindow.h"
#include "shell/mainwindow.h"
#include "text/textcontrol.h"
#include "tags/commandtables.h"

#include <QAction>
#include <QClipboard>
#include <QWheelEvent>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>

namespace {


// Positions of items in CommandTables::editMenu(). Index 4 is not used here, so SelectAll is the
// sixth item.
enum EditItem { Cut = 0, Copy = 1, Paste = 2, Delete = 3, SelectAll = 5 };

// What the control highlights, as byte ranges (the test texts are ASCII), in document order.
QList<std::pair<long, long>> highlighted(TextControl *t)
{
    QList<std::pair<long, long>> ranges;
    const long n = surfaceOf(t)->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONS);
    for (long i = 0; i < n; ++i)
        ranges.append({surfaceOf(t)->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNSTART, static_cast<unsigned long>(i)),
                       surfaceOf(t)->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNEND, static_cast<unsigned long>(i))});
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

// The text a command should leave when it acts on every highlighted range and nothing else:
// Delete removes a highlighted range, or the character after a bare caret; Bold wraps it.
QString actedOnHighlight(const QString &text, const QList<std::pair<long, long>> &ranges, const QString &command)
{
    QString out = text;
    // Works from the last range to the first, so each edit leaves the offsets of the earlier
    // ranges valid. For example, with "abcdefg" and ranges (1,3) and (5,6) under Delete, removing
    // 5..6 gives "abcdeg", then removing 1..3 gives "adeg".
    for (auto it = ranges.crbegin(); it != ranges.crend(); ++it) {
        const auto [from, to] = *it;
        // Under Delete an empty range still removes one character, the one after the caret. Bold
        // wraps even an empty range, inserting "<B></B>".
        if (command == QLatin1String("Delete"))
            out.remove(from, to > from ? to - from : 1);
        else
            out.replace(from, to - from, QStringLiteral("<B>") + text.mid(from, to - from) + QStringLiteral("</B>"));
    }
    return out;
}

// Turns a text position into viewport pixels. Scintilla gives the x and the top y of the position,
// and half a line height is added so the point falls inside the line rather than on its top edge.
QPoint pointOf(TextControl *t, long pos)
{
    const long x = surfaceOf(t)->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos);
    const long y = surfaceOf(t)->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos);
    const long h = surfaceOf(t)->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL);
    return QPoint(int(x), int(y + h / 2));
}

// sendEvent delivers the event synchronously, so it has been handled when this returns. `button`
// is the button that changed, and `buttons` are those held after the event.
void sendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

// Press at one text position, move to another with the button held, release there.
void drag(TextControl *t, long from, long to, Qt::KeyboardModifiers modifiers)
{
    QWidget *vp = t->viewport();
    sendMouse(vp, QEvent::MouseButtonPress, pointOf(t, from), Qt::LeftButton, Qt::LeftButton, modifiers);
    // Equal ends make a plain click. The move carries the held left button but no changed button,
    // as a real drag does.
    if (to != from)
        sendMouse(vp, QEvent::MouseMove, pointOf(t, to), Qt::NoButton, Qt::LeftButton, modifiers);
    sendMouse(vp, QEvent::MouseButtonRelease, pointOf(t, to), Qt::LeftButton, Qt::NoButton, modifiers);
}

// Four lines of six letters with LF endings, seven positions per line, so the lines start at 0, 7,
// 14 and 21. Position 17 lies before "p" on the third line and 24 before "v" on the fourth.
const QString kGrid = QStringLiteral("abcdef\nghijkl\nmnopqr\nstuvwx");

} // namespace

class TestEditCommands : public QObject
{
    Q_OBJECT
private slots:
    // The editor's settings (the zoom the keys change) go to a test folder, fresh for each test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QFile::remove(EditorSettings::defaultFilePath()); }

    void editMenuItems_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("text");
        // selStart, selLength and caretAfter count QString units, and caretAfter is the selection
        // start after the command.
        QTest::addColumn<qsizetype>("selStart");
        QTest::addColumn<qsizetype>("selLength");
        QTest::addColumn<QString>("clipboardBefore");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::addColumn<qsizetype>("caretAfter");

        QTest::newRow("cut a word") << int(Cut) << "one two" << qsizetype(4) << qsizetype(3) << "x" << "one " << "two" << qsizetype(4);
        QTest::newRow("cut nothing empties the clipboard") << int(Cut) << "one" << qsizetype(1) << qsizetype(0) << "x" << "one" << "" << qsizetype(1);
        QTest::newRow("copy keeps the text") << int(Copy) << "one two" << qsizetype(0) << qsizetype(3) << "" << "one two" << "one" << qsizetype(0);
        QTest::newRow("copy nothing puts empty text") << int(Copy) << "one" << qsizetype(2) << qsizetype(0) << "x" << "one" << "" << qsizetype(2);
        // The pasted CR LF is kept as it is, and the caret ends after the pasted text, at 4 + 3 =
        // 7.
        QTest::newRow("paste replaces the selection") << int(Paste) << "one two" << qsizetype(4) << qsizetype(3) << "2\r\n" << "one 2\r\n" << "2\r\n" << qsizetype(7);
        QTest::newRow("paste at the caret") << int(Paste) << "ac" << qsizetype(1) << qsizetype(0) << "b" << "abc" << "b" << qsizetype(2);
        QTest::newRow("paste without clipboard text removes the selection") << int(Paste) << "one two" << qsizetype(3) << qsizetype(4) << "" << "one" << "" << qsizetype(3);
        QTest::newRow("delete at the very end does nothing") << int(Delete) << "ab" << qsizetype(2) << qsizetype(0) << "" << "ab" << "" << qsizetype(2);
        // Delete at a bare caret removes a CR LF pair as one unit. A CR followed by another CR, or
        // a lone LF, loses one character only.
        QTest::newRow("delete before CR LF takes both") << int(Delete) << "a\r\nb" << qsizetype(1) << qsizetype(0) << "" << "ab" << "" << qsizetype(1);
        QTest::newRow("delete before a lone CR takes one") << int(Delete) << "a\rb" << qsizetype(1) << qsizetype(0) << "" << "ab" << "" << qsizetype(1);
        QTest::newRow("delete a CR that ends the text") << int(Delete) << "a\r" << qsizetype(1) << qsizetype(0) << "" << "a" << "" << qsizetype(1);
        QTest::newRow("delete CR followed by CR takes one") << int(Delete) << "a\r\r\nb" << qsizetype(1) << qsizetype(0) << "" << "a\r\nb" << "" << qsizetype(1);
        QTest::newRow("delete before a lone LF takes one") << int(Delete) << "a\n\nb" << qsizetype(1) << qsizetype(0) << "" << "a\nb" << "" << qsizetype(1);
        QTest::newRow("delete a selection") << int(Delete) << "a\r\nbc" << qsizetype(0) << qsizetype(4) << "" << "c" << "" << qsizetype(0);
        // The emoji is a surrogate pair, two QString units, and both go together.
        QTest::newRow("delete a character beyond the BMP whole") << int(Delete) << "a\U0001F600b" << qsizetype(1) << qsizetype(0) << "" << "ab" << "" << qsizetype(1);
        // caretAfter is not used for Select All. The branch below instead checks that the
        // selection runs from 0 over the whole textLength, 4 units here.
        QTest::newRow("select all") << int(SelectAll) << "é\r\nz" << qsizetype(1) << qsizetype(0) << "" << "é\r\nz" << "" << qsizetype(4);
    }
    void editMenuItems()
    {
        QFETCH(int, item);
        QFETCH(QString, text);
        QFETCH(qsizetype, selStart);
        QFETCH(qsizetype, selLength);
        QFETCH(QString, clipboardBefore);
        QFETCH(QString, textAfter);
        QFETCH(QString, clipboardAfter);
        QFETCH(qsizetype, caretAfter);

        EditorFixture e;
        e.setText(text, selStart, selLength);
        e.desktop.clipboard = clipboardBefore;
        // `item` is the position in the Edit menu table, the same numbers as the EditItem values.
        e.w.runMenuItem(CommandTables::editMenu(), item);
        QCOMPARE(e.text()->wholeText(), textAfter);
        QCOMPARE(e.desktop.clipboard, clipboardAfter);
        if (item == SelectAll) {
            QCOMPARE(e.text()->selStart(), qsizetype(0));
            QCOMPARE(e.text()->selLength(), e.text()->textLength());
        } else {
            QCOMPARE(e.text()->selStart(), caretAfter);
        }
    }

    void deleteMarksTheDocumentModified()
    {
        EditorFixture e;
        e.setText(QStringLiteral("ab"), 0, 0);
        // Clearing the flag first means only the Delete can set it again. The fixture's document
        // is slot 1 of the table.
        e.w.documentTable().setModified(1, false);
        e.w.runMenuItem(CommandTables::editMenu(), Delete);
        QVERIFY(e.w.documentTable().state(1).modified);
    }

    void mainToolbarClipboardKeys()
    {
        EditorFixture e;
        e.setText(QStringLiteral("cut me"), 0, 3);
        e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("Cut"));
        QCOMPARE(e.desktop.clipboard, QStringLiteral("cut"));
        QCOMPARE(e.text()->wholeText(), QStringLiteral(" me"));
        // selectRange takes a start and a length, so 1 and 2 select "me" in " me". Pasting that at
        // 0 then gives "me me".
        e.text()->selectRange(1, 2);
        e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("Copy"));
        QCOMPARE(e.desktop.clipboard, QStringLiteral("me"));
        e.text()->selectRange(0, 0);
        e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("Paste"));
        QCOMPARE(e.text()->wholeText(), QStringLiteral("me me"));
    }

    void clipboardKeysWithoutDocumentAreQuiet()
    {
        EditorFixture e;
        // Closing can finish only after later events, so the next check polls until no document is
        // active.
        e.w.activeDocument()->close();
        QTRY_VERIFY(!e.w.activeDocument());
        e.desktop.clipboard = QStringLiteral("kept");
        for (const char *key : {"Cut", "Copy", "Paste"})
            e.w.toolbarClick(CommandTables::mainToolbar(), QLatin1String(key));
        // With no active document, each of the three buttons leaves the clipboard at "kept" and
        // shows no message.
        QCOMPARE(e.desktop.clipboard, QStringLiteral("kept"));
        QVERIFY(e.desktop.messages.isEmpty());
    }

    // The menu shortcuts win over the text control's own keys while a document has the focus.
    void shortcutsReachMenuCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        // `index` is the action's position in the menu table that menuNamed finds for `menu`.
        QTest::newRow("Del: Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "mnuEdit" << 3;
        QTest::newRow("F3: Find Next") << int(Qt::Key_F3) << int(Qt::NoModifier) << "mnuEdit" << 8;
        QTest::newRow("Ctrl+H: Replace") << int(Qt::Key_H) << int(Qt::ControlModifier) << "mnuEdit" << 9;
        QTest::newRow("Ctrl+G: Go to Line") << int(Qt::Key_G) << int(Qt::ControlModifier) << "mnuEdit" << 10;
        QTest::newRow("Ctrl+F1: standard tags") << int(Qt::Key_F1) << int(Qt::ControlModifier) << "mnuHTML" << 0;
        QTest::newRow("Shift+Ins: Anchor") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "mnuHTML" << 6;
        QTest::newRow("Ctrl+Ins: Image") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << "mnuHTML" << 7;
        QTest::newRow("Shift+Del: Break") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << "mnuHTML" << 9;
        QTest::newRow("Ctrl+F: Font") << int(Qt::Key_F) << int(Qt::ControlModifier) << "mnuFormat" << 0;
        QTest::newRow("F1: help contents") << int(Qt::Key_F1) << int(Qt::NoModifier) << "mnuHelp" << 0;
    }
    void shortcutsReachMenuCommands()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        QFETCH(int, index);

        EditorFixture e;
        // Shortcuts reach their actions only in an active window, so the window is shown and
        // activated before any key is sent.
        e.w.show();
        QApplication::setActiveWindow(&e.w);
        QVERIFY(QTest::qWaitForWindowActive(&e.w));
        // The caret at 1 sits before the CR LF. Delete therefore gives "ab", and Shift+Del inserts
        // "<BR>" at the caret.
        e.setText(QStringLiteral("a\r\nb"), 1, 0);
        e.text()->setFocus();
        QTRY_VERIFY(e.text()->hasFocus());

        const MenuTable *table = menuNamed(menu);
        QVERIFY(table);
        QAction *action = e.w.menuAction(*table, index);
        QVERIFY(action);
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keyClick(e.text(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Exactly one trigger: the key reached the menu action and nothing fired it a second time.
        QCOMPARE(triggered.size(), 1);
        // What each command did, seen from outside.
        if (key == Qt::Key_Delete && modifiers == Qt::NoModifier)
            QCOMPARE(e.text()->wholeText(), QStringLiteral("ab"));
        if (key == Qt::Key_Delete && modifiers == Qt::ShiftModifier)
            QCOMPARE(e.text()->wholeText(), QStringLiteral("a<BR>\r\nb"));
        if (key == Qt::Key_F1 && modifiers == Qt::NoModifier)
            QCOMPARE(e.desktop.launches.size(), 1);
        if (key == Qt::Key_F)
            QCOMPARE(e.desktop.fontDialogs.size(), 1);
    }

    // A change that changes nothing leaves the document unmodified, so closing asks nothing.
    void emptyChangesLeaveDocumentUnmodified_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Edit menu Cut, nothing selected") << "menu Cut";
        QTest::newRow("Edit menu Paste, clipboard empty") << "menu Paste";
        QTest::newRow("toolbar Cut, nothing selected") << "toolbar Cut";
        QTest::newRow("toolbar Paste, clipboard empty") << "toolbar Paste";
        QTest::newRow("Ctrl+V in the text, clipboard empty") << "key Paste";
    }
    void emptyChangesLeaveDocumentUnmodified()
    {
        QFETCH(QString, how);
        EditorFixture e;
        e.setText(QStringLiteral("abc"), 1, 0);
        e.w.documentTable().setModified(1, false);
        e.desktop.clipboard.clear();
        // Both clipboards are emptied. The Ctrl+V row goes through the control's own paste, which
        // reads the system clipboard, as controlKeepsItsOwnClipboardAndUndoKeys shows.
        QApplication::clipboard()->clear();
        if (how == QLatin1String("menu Cut"))
            e.w.runMenuItem(CommandTables::editMenu(), Cut);
        else if (how == QLatin1String("menu Paste"))
            e.w.runMenuItem(CommandTables::editMenu(), Paste);
        else if (how == QLatin1String("toolbar Cut"))
            e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("Cut"));
        else if (how == QLatin1String("toolbar Paste"))
            e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("Paste"));
        else {
            QVERIFY(showAndFocus(e));
            QTest::keyClick(e.text(), Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(e.text()->wholeText(), QStringLiteral("abc"));
        QVERIFY(!e.w.documentTable().state(1).modified);
        // close() succeeds without a question only because the flag stayed clear, and the empty
        // message list confirms that nothing was asked.
        QVERIFY(e.w.activeDocument()->close());
        QVERIFY(e.desktop.messages.isEmpty());
    }

    // The keys and mouse gestures that make column or multiple selections elsewhere select one
    // stream here, and a command then acts on exactly the highlighted text.
    void selectionKeysMakeOneStream_data()
    {
        QTest::addColumn<long>("caret");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("command");
        // Carets are kGrid positions. Row 1 starts after "a", row 2 before "p", and the PgUp row
        // before "w" on the last line.
        QTest::newRow("Alt+Shift+Down, Alt+Shift+Right, Delete") << 1L << QKeySequence("Alt+Shift+Down, Alt+Shift+Right") << "Delete";
        QTest::newRow("Alt+Shift+Up, Alt+Shift+Left, Bold") << 17L << QKeySequence("Alt+Shift+Up, Alt+Shift+Left") << "Bold";
        QTest::newRow("Alt+Shift+Down, Alt+Shift+End, Delete") << 2L << QKeySequence("Alt+Shift+Down, Alt+Shift+End") << "Delete";
        QTest::newRow("Alt+Shift+Down, Alt+Shift+Home, Bold") << 3L << QKeySequence("Alt+Shift+Down, Alt+Shift+Home") << "Bold";
        QTest::newRow("Alt+Shift+PgDown, Delete") << 2L << QKeySequence("Alt+Shift+PgDown") << "Delete";
        QTest::newRow("Alt+Shift+PgUp, Bold") << 25L << QKeySequence("Alt+Shift+PgUp") << "Bold";
    }
    void selectionKeysMakeOneStream()
    {
        QFETCH(long, caret);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, command);
        EditorFixture e;
        QVERIFY(showAndFocus(e));
        e.setText(kGrid, caret, 0);
        // Each chord of the sequence is clicked in turn, with its own key and modifiers.
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(e.text(), keys[i].key(), keys[i].keyboardModifiers());
        QVERIFY2(e.text()->selLength() > 0, "the keys still extend the selection");
        // What the keys highlighted is checked only through the command: it must act on that one
        // range and on nothing else.
        checkCommandActsOnHighlight(e, command);
    }

    void selectionMouseMakesOneStream_data()
    {
        QTest::addColumn<int>("firstModifiers");
        QTest::addColumn<int>("secondModifiers");
        QTest::addColumn<long>("secondFrom");
        QTest::addColumn<long>("secondTo");
        QTest::addColumn<QString>("command");
        const int none = int(Qt::NoModifier);
        const int alt = int(Qt::AltModifier);
        const int ctrl = int(Qt::ControlModifier);
        // The first drag runs from 1 (line 1) to 17 (line 3); -1: no second gesture.
        QTest::newRow("Alt+drag, Delete") << alt << -1 << 0L << 0L << "Delete";
        QTest::newRow("Ctrl+drag, Delete") << ctrl << -1 << 0L << 0L << "Delete";
        QTest::newRow("Ctrl+drag, Bold") << ctrl << -1 << 0L << 0L << "Bold";
        QTest::newRow("drag, Alt+Shift+click, Delete") << none << int(Qt::AltModifier | Qt::ShiftModifier) << 24L << 24L << "Delete";
        QTest::newRow("drag, Ctrl+Shift+click, Bold") << none << int(Qt::ControlModifier | Qt::ShiftModifier) << 24L << 24L << "Bold";
        QTest::newRow("drag, then Ctrl+drag elsewhere, Delete") << none << ctrl << 23L << 26L << "Delete";
        QTest::newRow("drag, then Ctrl+click elsewhere, Bold") << none << ctrl << 25L << 25L << "Bold";
    }
    void selectionMouseMakesOneStream()
    {
        QFETCH(int, firstModifiers);
        QFETCH(int, secondModifiers);
        QFETCH(long, secondFrom);
        QFETCH(long, secondTo);
        QFETCH(QString, command);
        EditorFixture e;
        QVERIFY(showAndFocus(e));
        e.setText(kGrid, 0, 0);
        drag(e.text(), 1, 17, Qt::KeyboardModifiers(firstModifiers));
        QVERIFY2(e.text()->selLength() > 0, "the drag selects");
        // A negative value means there is no second gesture. Modifier flags are never negative, so
        // every other row takes this branch.
        if (secondModifiers >= 0) {
            QTest::qWait(QApplication::doubleClickInterval() + 50); // not a double click
            drag(e.text(), secondFrom, secondTo, Qt::KeyboardModifiers(secondModifiers));
        }
        checkCommandActsOnHighlight(e, command);
    }

    // Keys the control would take for commands of its own that change the text or the
    // clipboard, or to type the character of a Ctrl key: none of them does anything.
    void removedKeysLeaveTextAndClipboardAlone_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The key event's text is given explicitly, so a control that inserted the event's text
        // would type this character into the document.
        QTest::addColumn<QString>("typed"); // the character the key event carries
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+L cut line") << int(Qt::Key_L) << ctrl << "\x0c";
        QTest::newRow("Ctrl+Shift+L delete line") << int(Qt::Key_L) << ctrlShift << "\x0c";
        QTest::newRow("Ctrl+Shift+T copy line") << int(Qt::Key_T) << ctrlShift << "\x14";
        QTest::newRow("Ctrl+T swap lines") << int(Qt::Key_T) << ctrl << "\x14";
        QTest::newRow("Ctrl+U lower case") << int(Qt::Key_U) << ctrl << "\x15";
        QTest::newRow("Ctrl+Shift+U upper case") << int(Qt::Key_U) << ctrlShift << "\x15";
        QTest::newRow("Ctrl+Shift+Backspace delete to line start") << int(Qt::Key_Backspace) << ctrlShift << "\x08";
        QTest::newRow("Ctrl+Shift+Del delete to line end") << int(Qt::Key_Delete) << ctrlShift << "\x7f";
        QTest::newRow("Alt+Backspace undo") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << "\x08";
        QTest::newRow("Ctrl+; types nothing") << int(Qt::Key_Semicolon) << ctrl << ";";
        QTest::newRow("Ctrl+Shift+= types no plus") << int(Qt::Key_Plus) << ctrlShift << "+";
        // Alt with a letter that no menu uses.
        QTest::newRow("Alt+Y types nothing") << int(Qt::Key_Y) << int(Qt::AltModifier) << "y";
        QTest::newRow("Alt+Shift+Q types nothing") << int(Qt::Key_Q) << int(Qt::AltModifier | Qt::ShiftModifier) << "Q";
        QTest::newRow("Alt+1 types nothing") << int(Qt::Key_1) << int(Qt::AltModifier) << "1";
    }
    void removedKeysLeaveTextAndClipboardAlone()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        EditorFixture e;
        QVERIFY(showAndFocus(e));
        const QString text = QStringLiteral("One two\r\nThree Four five\r\nsix");
        e.text()->setWholeText(text);
        e.text()->undo(); // something to undo, so that an undo key would show
        e.text()->redo();
        e.text()->selectRange(15, 4); // "Four"
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        // Press and release are sent separately with the chosen text, instead of the text keyClick
        // would make from the key.
        QTest::sendKeyEvent(QTest::Press, e.text(), Qt::Key(key), typed, Qt::KeyboardModifiers(modifiers));
        QTest::sendKeyEvent(QTest::Release, e.text(), Qt::Key(key), typed, Qt::KeyboardModifiers(modifiers));
        // The text, the system clipboard and the editor's own clipboard must all be unchanged.
        QCOMPARE(e.text()->wholeText(), text);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(e.desktop.clipboard.isEmpty());
    }

    // The editing keys the help lists besides the menus'.
    void keptEditingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        // The zoom level expected after the key. Every test starts at 0 because init removes the
        // stored settings.
        QTest::addColumn<int>("zoom");
        const int ctrl = Qt::ControlModifier;
        const QString doc = QStringLiteral("One two\r\nThree");
        // With the caret at 7, the end of "One two", Ctrl+D copies that line below it.
        // Ctrl+Backspace deletes back to the start of "two", leaving "One ".
        QTest::newRow("Ctrl+D duplicates the line") << int(Qt::Key_D) << ctrl << "One two\r\nOne two\r\nThree" << 0;
        QTest::newRow("Ctrl+Backspace deletes a word") << int(Qt::Key_Backspace) << ctrl << "One \r\nThree" << 0;
        // Zoom keys change the zoom by one step from 0 and leave the text alone.
        QTest::newRow("Ctrl+= zooms in") << int(Qt::Key_Equal) << ctrl << doc << 1;
        QTest::newRow("Ctrl++ zooms in") << int(Qt::Key_Plus) << ctrl << doc << 1;
        QTest::newRow("Ctrl+- zooms out") << int(Qt::Key_Minus) << ctrl << doc << -1;
    }
    void keptEditingKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, zoom);
        EditorFixture e;
        QVERIFY(showAndFocus(e));
        e.text()->setWholeText(QStringLiteral("One two\r\nThree"));
        e.text()->selectRange(7, 0); // end of the first line
        QTest::keyClick(e.text(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(e.text()->wholeText(), text);
        QCOMPARE(e.text()->zoom(), zoom);
    }

    void zoomResetsAndFollowsTheWheel()
    {
        EditorFixture e;
        QVERIFY(showAndFocus(e));
        // Two Ctrl+= give 2, and Ctrl+0 then returns to 0 whatever the level was.
        QTest::keyClick(e.text(), Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(e.text(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(e.text()->zoom(), 2);
        QTest::keyClick(e.text(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(e.text()->zoom(), 0);
        QWidget *view = e.text()->viewport();
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        // An angle delta of 120 is one notch of the wheel upwards. With Ctrl held it must zoom in
        // rather than scroll.
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QVERIFY(e.text()->zoom() > 0);
        // Neither the keys nor the wheel typed anything into the empty document.
        QCOMPARE(e.text()->wholeText(), QString());
    }

    void controlKeepsItsOwnClipboardAndUndoKeys()
    {
        EditorFixture e;
        e.w.show();
        QVERIFY(showAndFocus(e));
        QTest::keyClicks(e.text(), QStringLiteral("hello"));
        QCOMPARE(e.text()->wholeText(), QStringLiteral("hello"));
        e.text()->selectRange(0, 5);
        QTest::keyClick(e.text(), Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C and then Ctrl+X both put "hello" on the system clipboard, and the cut empties the
        // text.
        QTest::keyClick(e.text(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(e.text()->wholeText(), QString());
        QTest::keyClick(e.text(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e.text(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.text()->wholeText(), QStringLiteral("hellohello"));
        // One Ctrl+Z undoes only the second paste, and Ctrl+Y redoes it.
        QTest::keyClick(e.text(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.text()->wholeText(), QStringLiteral("hello"));
        QTest::keyClick(e.text(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(e.text()->wholeText(), QStringLiteral("hellohello"));
        // The control used the system clipboard, not the editor's commands.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));
        QVERIFY(e.desktop.clipboard.isEmpty());
    }

private:
    // Compares the text after `command` with actedOnHighlight applied to the text before it.
    // Delete goes through the Edit menu, and any other name is a Format toolbar button.
    static void checkCommandActsOnHighlight(EditorFixture &e, const QString &command)
    {
        const QString before = e.text()->wholeText();
        // The ranges and the rectangle flag are read before the command runs, because the command
        // changes the selection.
        const auto ranges = highlighted(e.text());
        const bool rectangle = surfaceOf(e.text())->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE);
        if (command == QLatin1String("Delete"))
            e.w.runMenuItem(CommandTables::editMenu(), Delete);
        else
            e.w.toolbarClick(CommandTables::formatToolbar(), command);
        QCOMPARE(e.text()->wholeText(), actedOnHighlight(before, ranges, command));
        QCOMPARE(ranges.size(), 1);
        QVERIFY(!rectangle);
    }
};

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
