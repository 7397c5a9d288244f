// The selection primitives, the Format menu and the format toolbar.

#include "editorfixture.h"
#include "shell/documentwindow.h"
#include "shell/mainwindow.h"
#include "text/textcontrol.h"
#include "tags/selection.h"

#include <QClipboard>
#include <QtTest>

// Qt Test cases that drive the active document's text control through the selection primitives
// WrapSelection and ReplaceSelection, the Format menu and the format toolbar, then check the
// resulting text, caret, positions, undo grouping and modified flag. Each test sets its own text
// and selection on m_text, which init refreshes from the fixture's window before every test. The
// font commands never show a real dialog: each reads one answer from the scripted desktop's
// fontAnswers queue, so a test must enqueue that answer before it runs the menu item or toolbar
// button. Data-driven cases pair a _data slot with the slot of the same name, which QFETCHes the
// columns.
class TestFormat : public EditorTestCase
{
    Q_OBJECT
private slots:
    void init()
    {
        EditorTestCase::init();
        // This must come after EditorTestCase::init, which sets up m_window for this test; every
        // test below works through m_text, so it has to point at the current window's control and
        // not at one left over from an earlier test.
        m_text = m_window->activeDocument()->text();
    }

    void primitivesLeaveCaretBehindInsertion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expected");
        // An empty selection still gets both tags, with nothing between them, and the caret ends
        // at 1 + 0 + 7 = 8, just after the closing tag.
        QTest::newRow("wrap empty selection") << "ab" << 1 << 0 << "a<B></B>b";
        QTest::newRow("wrap word") << "say hello now" << 4 << 5 << "say <B>hello</B> now";
        // Six UTF-16 units (x, CR, LF, y, LF, z); the mixed line ends come back inside the tags
        // exactly as they went in.
        QTest::newRow("wrap keeps line breaks") << "x\r\ny\nz" << 0 << 6 << "<B>x\r\ny\nz</B>";
        // The four units before the space are é, t, é and the blank, so start 4 with length 2
        // covers exactly the emoji's surrogate pair.
        QTest::newRow("wrap non-ASCII selection") << "\u00E9t\u00E9 \U0001F600!" << 4 << 2 << "\u00E9t\u00E9 <B>\U0001F600</B>!";
    }
    void primitivesLeaveCaretBehindInsertion()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expected);
        m_text->setWholeText(text);
        m_text->selectRange(selStart, selLength);
        // WrapSelection reports success through its return value, which is checked here.
        QVERIFY(WrapSelection(*m_window, "<B>", "</B>"));
        QCOMPARE(m_text->wholeText(), expected);
        QCOMPARE(m_text->selLength(), 0);
        // 7 is the length of "<B>" plus "</B>", so the caret lands just past the closing tag; for
        // "wrap word", 4 + 5 + 7 = 16, the end of "say <B>hello</B>".
        QCOMPARE(m_text->selStart(), selStart + selLength + 7);
    }

    void insertionIsOneUndoStep()
    {
        m_text->setWholeText("word");
        m_text->selectRange(0, 4);
        WrapSelection(*m_window, "<I>", "</I>");
        QCOMPARE(m_text->wholeText(), QStringLiteral("<I>word</I>"));
        // A single undo takes out both tags at once, so the wrap counts as one step and not as two
        // inserts.
        m_text->undo();
        QCOMPARE(m_text->wholeText(), QStringLiteral("word"));
        m_text->redo();
        QCOMPARE(m_text->wholeText(), QStringLiteral("<I>word</I>"));
    }

    // Typing is undone in runs, as the control groups it; a command's insertion is a step
    // of its own between them.
    void typingUndoesInRunsAndInsertionsInSteps()
    {
        // Key events reach the control only once the window is shown and exposed.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_text->setFocus();
        QTest::keyClicks(m_text, QStringLiteral("hello"));
        ReplaceSelection(*m_window, QStringLiteral("<BR>"));
        QTest::keyClicks(m_text, QStringLiteral("world"));
        QCOMPARE(m_text->wholeText(), QStringLiteral("hello<BR>world"));
        // The first Ctrl+Z takes back all of "world" as one run, not one letter.
        QTest::keyClick(m_text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_text->wholeText(), QStringLiteral("hello<BR>"));
        QTest::keyClick(m_text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_text->wholeText(), QStringLiteral("hello"));
        QTest::keyClick(m_text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_text->wholeText(), QString());
        // Even with every edit undone, document 1 is still flagged as modified.
        QVERIFY(m_window->documentTable().state(1).modified);
        QTest::keyClick(m_text, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(m_text->wholeText(), QStringLiteral("hello"));
    }

    void pasteKeepsLineEnds()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The clipboard holds an LF, a CR LF and a lone CR, and the paste must leave each of them
        // as it is.
        QApplication::clipboard()->setText(QStringLiteral("a\nb\r\nc\rd"));
        m_text->setFocus();
        QTest::keyClick(m_text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_text->wholeText(), QStringLiteral("a\nb\r\nc\rd"));
    }

    // Splitting a CR LF pair and joining it again must not shift later positions.
    void positionsSurviveSplitLineEnds()
    {
        m_text->setWholeText(QStringLiteral("a\r\nb\r\nc"));
        // Position 2 lies between the CR and the LF of the first pair (a=0, CR=1, LF=2), so
        // inserting there splits the pair.
        m_text->selectRange(2, 0);
        ReplaceSelection(*m_window, QStringLiteral("X"));
        QCOMPARE(m_text->textLength(), 8);
        m_text->undo();
        QCOMPARE(m_text->wholeText(), QStringLiteral("a\r\nb\r\nc"));
        // After undo the length is back to 7 and "c" must still be found at index 6, as before the
        // split.
        QCOMPARE(m_text->textLength(), 7);
        m_text->selectRange(6, 1);
        QCOMPARE(m_text->selText(), QStringLiteral("c"));
        QCOMPARE(m_text->selStart(), 6);
    }

    void positionsCountUtf16Units_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("selected");
        // Positions and lengths count UTF-16 units, as QString does, not bytes or code points.
        QTest::newRow("ascii") << "abcdef" << 2 << 3 << "cde";
        QTest::newRow("two-byte letters") << "\u00E9\u00E8\u00EAx" << 1 << 2 << "\u00E8\u00EA";
        // The emoji takes up two units, 1 and 2, so "b" sits at index 3.
        QTest::newRow("emoji counts two") << "a\U0001F600b" << 1 << 2 << "\U0001F600";
        QTest::newRow("after emoji") << "a\U0001F600bc" << 3 << 2 << "bc";
        // A start of 2 falls on the second half of the pair; the selection begins at 1, before the
        // pair, and still ends at 4, so its length grows to 3.
        QTest::newRow("start inside a pair stays before it") << "a\U0001F600b" << 2 << 2 << "\U0001F600b";
        // A length that runs past the end is cut off at the end: from 2 in "abc", only "c" is
        // selected.
        QTest::newRow("past the end") << "abc" << 2 << 10 << "c";
        QTest::newRow("long ascii run then accent")
            << QString(40, QLatin1Char('x')) + QStringLiteral("\u00E9y") << 40 << 2 << "\u00E9y";
    }
    void positionsCountUtf16Units()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        m_text->setWholeText(text);
        m_text->selectRange(start, length);
        QCOMPARE(m_text->selText(), selected);
        // The control's length must match QString::size, which counts UTF-16 units.
        QCOMPARE(m_text->textLength(), text.size());
        // The selection must end where the expected text ends: for "emoji counts two", 1 + 2 = 3.
        QCOMPARE(m_text->selStart() + m_text->selLength(), text.indexOf(selected) + selected.size());
    }

    void textWithNulSurvivesReplace()
    {
        // A NUL inside the text must not cut the string short anywhere in the control.
        const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        m_text->setWholeText(withNul);
        // Index 3 is the end of "a", NUL, "b", so the insertion appends.
        m_text->selectRange(3, 0);
        ReplaceSelection(*m_window, QStringLiteral("c") + QChar(0));
        QCOMPARE(m_text->wholeText(), withNul + QStringLiteral("c") + QChar(0));
        // a, NUL, b, c, NUL: both NULs count as one unit each.
        QCOMPARE(m_text->textLength(), 5);
    }

    void formatMenuItems_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("result"); // around the selected word "hi"
        // Index 0 is the font command, and 1 and 7 are separators, so the table rows skip those
        // indices.
        QTest::newRow("Center") << 2 << "Center" << "<CENTER>hi</CENTER>";
        // Right Align only adds an opening tag in front of the selection and writes no closing
        // tag.
        QTest::newRow("Right Align prefixes") << 3 << "Right Align" << "<P ALIGN=RIGHT>hi";
        QTest::newRow("Bold") << 4 << "Bold" << "<B>hi</B>";
        QTest::newRow("Italic") << 5 << "Italic" << "<I>hi</I>";
        QTest::newRow("Underline") << 6 << "Underline" << "<U>hi</U>";
        QTest::newRow("Address") << 8 << "Address" << "<ADDRESS>hi</ADDRESS>";
        QTest::newRow("Block Quote") << 9 << "Block Quote" << "<BLOCKQUOTE>hi</BLOCKQUOTE>";
        QTest::newRow("Citation") << 10 << "Citation" << "<CITE>hi</CITE>";
        QTest::newRow("Code") << 11 << "Code" << "<CODE>hi</CODE>";
        QTest::newRow("Definition") << 12 << "Definition" << "<DFN>hi</DFN>";
        QTest::newRow("Emphasis") << 13 << "Emphasis" << "<EM>hi</EM>";
        QTest::newRow("Listing") << 14 << "Listing" << "<LISTING>hi</LISTING>";
        QTest::newRow("Plain Text") << 15 << "Plain Text" << "<PLAINTEXT>hi</PLAINTEXT>";
        QTest::newRow("Preformatted") << 16 << "Preformatted" << "<PRE>hi</PRE>";
        QTest::newRow("Strikeout") << 17 << "Strikeout" << "<STRIKE>hi</STRIKE>";
        QTest::newRow("Typewriter") << 18 << "Typewriter" << "<TT>hi</TT>";
        QTest::newRow("XMP") << 19 << "XMP" << "<XMP>hi</XMP>";
    }
    void formatMenuItems()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, result);
        // menuAction looks up the QAction built for the item at this index of the menu table.
        QAction *action = m_window->menuAction(CommandTables::formatMenu(), index);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        m_text->setWholeText("hi");
        m_text->selectRange(0, 2);
        action->trigger();
        QCOMPARE(m_text->wholeText(), result);
        // A command that runs through the menu also marks the document as modified.
        QVERIFY(m_window->documentTable().state(1).modified);
    }

    void formatMenuHasTwentyItemsWithSeparators()
    {
        const MenuTable &menu = CommandTables::formatMenu();
        // Twenty entries, indices 0 to 19, separators included, which the indices used in
        // formatMenuItems depend on.
        QCOMPARE(menu.items.size(), 20);
        QCOMPARE(menu.caption, QStringLiteral("Format"));
        QVERIFY(m_window->menuAction(menu, 1)->isSeparator());
        QVERIFY(m_window->menuAction(menu, 7)->isSeparator());
        // Item 0, which the font tests run, carries the Ctrl+F shortcut.
        QCOMPARE(m_window->menuAction(menu, 0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    }

    void formatToolbarKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("Bold") << "Bold" << "<B>hi</B>";
        QTest::newRow("Italic") << "Italic" << "<I>hi</I>";
        QTest::newRow("Underline") << "Underline" << "<U>hi</U>";
        QTest::newRow("BlockQuote") << "BlockQuote" << "<BLOCKQUOTE>hi</BLOCKQUOTE>";
        QTest::newRow("Center") << "Center" << "<CENTER>hi</CENTER>";
        QTest::newRow("Right prefixes") << "Right" << "<P ALIGN=RIGHT>hi";
        // Line Break replaces the selection rather than wrapping it: "hi" is gone and "<BR>" plus
        // CR LF takes its place.
        QTest::newRow("LineBreak replaces") << "LineBreak" << "<BR>\r\n";
        // Keys are matched case-sensitively, so "bold" finds no button and the text stays as it
        // was.
        QTest::newRow("unknown key") << "bold" << "hi";
    }
    void formatToolbarKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, result);
        m_text->setWholeText("hi");
        m_text->selectRange(0, 2);
        m_window->toolbarClick(CommandTables::formatToolbar(), key);
        QCOMPARE(m_text->wholeText(), result);
    }

    void fontCommands_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<float>("size");
        QTest::addColumn<QString>("result");
        QTest::newRow("menu, whole size") << true << 12.0f << "<FONT FACE=\"Arial\" SIZE=\"12\">hello</FONT>";
        QTest::newRow("menu, half size") << true << 10.5f << "<FONT FACE=\"Arial\" SIZE=\"10.5\">hello</FONT>";
        QTest::newRow("menu, odd size") << true << 8.25f << "<FONT FACE=\"Arial\" SIZE=\"8.25\">hello</FONT>";
        // The toolbar's font button writes only FACE and leaves out SIZE, whatever size the dialog
        // answer gives.
        QTest::newRow("toolbar ignores size") << false << 12.0f << "<FONT FACE=\"Arial\">hello</font>";
    }
    void fontCommands()
    {
        QFETCH(bool, fromMenu);
        QFETCH(float, size);
        QFETCH(QString, result);
        // With the C locale the size uses a dot as decimal separator; without this, a locale left
        // behind by another test could change the expected text.
        QLocale::setDefault(QLocale::c());
        m_text->setWholeText("hello");
        m_text->selectRange(0, 5);
        // This queued answer is what the command's font dialog returns.
        m_desktop->fontAnswers.enqueue(ScriptedDesktop::FontChoice{"Arial", size});
        if (fromMenu)
            m_window->runMenuItem(CommandTables::formatMenu(), 0);
        else
            m_window->toolbarClick(CommandTables::formatToolbar(), "Font");
        QCOMPARE(m_text->wholeText(), result);
    }

    // The size keeps ASCII digits in every locale, with the locale's decimal separator.
    void fontSizeUsesLocaleDecimalSeparator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<float>("size");
        QTest::addColumn<QString>("sizeText");
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
        const QLocale persian(QLocale::Persian, QLocale::Iran);
        const QLocale bengali(QLocale::Bengali, QLocale::Bangladesh);
        const QLocale burmese(QLocale::Burmese, QLocale::Myanmar);
        QTest::newRow("German comma") << german << 10.5f << "10,5";
        // Arabic keeps ASCII digits here but uses its own decimal separator, written as a Unicode
        // escape.
        QTest::newRow("Arabic, Egypt") << arabic << 10.5f << QStringLiteral("10\u066B5");
        QTest::newRow("Arabic, Egypt, whole size") << arabic << 12.0f << "12";
        QTest::newRow("Persian") << persian << 8.25f << QStringLiteral("8\u066B25");
        // Bengali gives a plain dot as separator.
        QTest::newRow("Bengali") << bengali << 10.5f << "10.5";
        // A whole size of 1000 is written with no group separator.
        QTest::newRow("Burmese") << burmese << 1000.0f << "1000";
        QTest::newRow("C") << QLocale::c() << 72.0f << "72";
    }
    void fontSizeUsesLocaleDecimalSeparator()
    {
        QFETCH(QLocale, locale);
        QFETCH(float, size);
        QFETCH(QString, sizeText);
        // The default locale is changed only around the command and set back to C before QCOMPARE,
        // so a failed compare cannot leave it changed for the tests that follow.
        QLocale::setDefault(locale);
        m_desktop->fontAnswers.enqueue(ScriptedDesktop::FontChoice{"Arial", size});
        m_window->runMenuItem(CommandTables::formatMenu(), 0);
        QLocale::setDefault(QLocale::c());
        // No text was set in this test, so the FONT element wraps an empty selection.
        QCOMPARE(m_text->wholeText(), "<FONT FACE=\"Arial\" SIZE=\"" + sizeText + "\"></FONT>");
    }

    void cancelledFontDialogChangesNothing()
    {
        m_text->setWholeText("hello");
        m_text->selectRange(0, 5);
        // The flag is cleared first, so the check below sees only what the two cancelled commands
        // did.
        m_window->documentTable().setModified(1, false);
        // An empty answer stands for a cancelled dialog; one is queued for the menu path and one
        // for the toolbar path.
        m_desktop->fontAnswers.enqueue(std::nullopt);
        m_window->runMenuItem(CommandTables::formatMenu(), 0);
        m_desktop->fontAnswers.enqueue(std::nullopt);
        m_window->toolbarClick(CommandTables::formatToolbar(), "Font");
        QCOMPARE(m_text->wholeText(), QStringLiteral("hello"));
        QVERIFY(!m_window->documentTable().state(1).modified);
        // A cancel must not lead to any message.
        QVERIFY(m_desktop->messages.isEmpty());
    }

    void fontDialogOpensOnLastChoice()
    {
        m_desktop->fontAnswers.enqueue(ScriptedDesktop::FontChoice{"Courier", 9.0f});
        m_window->runMenuItem(CommandTables::formatMenu(), 0);
        m_desktop->fontAnswers.enqueue(std::nullopt);
        m_window->toolbarClick(CommandTables::formatToolbar(), "Font");
        // fontDialogs records every dialog that was opened; the toolbar's dialog opens on the font
        // chosen through the menu, so the last choice is shared between the two paths.
        QCOMPARE(m_desktop->fontDialogs.last().fontName, QStringLiteral("Courier"));
    }

private:
    // Points at the control of the window's active document; set anew by init before each test.
    TextControl *m_text = nullptr;
};

// QTEST_MAIN creates the application and runs every private slot in turn; the moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestFormat)
#include "tst_format.moc"
