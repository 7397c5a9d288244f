/*
 * Checks the HTML element commands of the editor window end to end: how the menus, the menu bar
 * and the HTML toolbar are built from their command tables, and what each command writes into the
 * document when run through the dispatcher. Each test builds its own EditorFixture, whose window
 * `e.w` holds a document table with document 1. Its text control `e.text()` is read for text,
 * selection and undo, and its fake desktop `e.desktop` supplies the clock and records messages and
 * launches. Tests typically set text and selection first, clear the modified flag, run one
 * command, then compare text, caret, modified state and the desktop records.
 */
#include "editorfixture.h"
#include "shell/documentwindow.h"
#include "shell/fileops.h"
#include "shell/mainwindow.h"
#include "text/textcontrol.h"
#include "tags/commandtables.h"
#include "tags/elementtext.h"
#include "tags/selection.h"
#include "dialogs/formselect.h"
#include "testfiles.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QStandardPaths>
#include <QtTest>

namespace {

// What the page skeleton command makes of a text.
QString inSkeleton(const QString &body)
{
    // Head and tail put line feeds between the tags, so callers that compare with editor text
    // convert them with withCrLf or with the document's own line end.
    return pageSkeletonHead() + body + pageSkeletonTail();
}

// A menu as the user reads it: "caption|shortcut" per item, "-" for a separator, a
// leading "!" for a disabled item, a trailing ">" for a submenu.
QStringList builtItems(const MainWindow &w, const MenuTable &table)
{
    // Each table index is read back, separators included, so the list has one entry per table
    // item.
    QStringList out;
    for (int i = 0; i < table.items.size(); ++i) {
        QAction *a = w.menuAction(table, i);
        // An index with no built action is recorded as text instead of skipped, so the comparison
        // fails with a readable list rather than a crash or a shifted list.
        if (!a) {
            out << QStringLiteral("(missing)");
            continue;
        }
        if (a->isSeparator()) {
            out << QStringLiteral("-");
            continue;
        }
        // The "!" goes before the caption, and the caption keeps its "&" mnemonic, as in "!&Undo".
        QString item = (a->isEnabled() ? QString() : QStringLiteral("!")) + a->text();
        // PortableText gives names like "Ctrl+H" on every platform, so expected items need not
        // follow the native key names.
        if (!a->shortcut().isEmpty())
            item += QLatin1Char('|') + a->shortcut().toString(QKeySequence::PortableText);
        // Items opening a submenu get ">", e.g. "Base Headers>" in the Elements menu.
        if (a->menu())
            item += QLatin1Char('>');
        out << item;
    }
    return out;
}

} // namespace

// Every slot makes a fresh EditorFixture, so no text, selection, modified flag or closed document
// carries over between tests.
class TestElements : public QObject
{
    Q_OBJECT
private slots:
    // The editor's settings (recent files, the View menu's zoom) go to a test folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each row names a menu table by object name, its expected caption, and its items in
    // builtItems notation; "De&lete|Del" is an enabled item with a Del shortcut, "!Re&do|Ctrl+Y" a
    // disabled one.
    void menusAsBuilt_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Edit") << "mnuEdit" << "&Edit"
            << QStringList{"Cu&t", "&Copy", "&Paste", "De&lete|Del", "-", "Select &All", "-", "Find", "Find Next|F3",
                           "&Replace...|Ctrl+H", "&Go to Line...|Ctrl+G", "-", "!&Undo|Ctrl+Z", "!Re&do|Ctrl+Y"};
        QTest::newRow("Elements") << "mnuHTML" << "&Elements"
            << QStringList{"Insert Standard Tags|Ctrl+F1", "!Browse HTML Tags", "-", "Color Code", "Time/&Date", "-",
                           "Anchor...|Shift+Ins", "Image...|Ctrl+Ins", "Inline Bookmark", "Break|Shift+Del", "Comment",
                           "Heading...", "Horizontal Rule...", "-", "Body Style...", "Base Headers>"};
        QTest::newRow("Base Headers") << "mnuBaseHMenu" << "Base Headers" << QStringList{"Title", "Base", "Meta"};
        QTest::newRow("Layout") << "mnuLayout" << "&Layout"
            << QStringList{"List Options>", "Table Options>", "Frames>", "Forms>"};
        QTest::newRow("List Options") << "mnuLists" << "List Options"
            << QStringList{"Directory Listing", "Menu List", "Ordered List", "Unordered List", "-", "Definition List",
                           "Definition Term", "Definition", "-", "List Item"};
        QTest::newRow("Table Options") << "mnuTables" << "Table Options"
            << QStringList{"!Table Setup...", "Caption", "Data", "Heading", "Row"};
        QTest::newRow("Frames") << "mnuFrames" << "Frames"
            << QStringList{"!Frame Setup...", "!Frame Properties...", "!Noframes"};
        QTest::newRow("Forms") << "mnuForms" << "Forms" << QStringList{"Form", "Form Input", "Form Select"};
        QTest::newRow("Internet Explorer") << "mnuIE" << "Internet Explorer"
            << QStringList{"Marquee", "Background Sound", "!ActiveX Object", "-", "!View File Using Internet Explorer"};
        QTest::newRow("Help of a document") << "mnuHelp" << "&Help"
            << QStringList{"Contents|F1", "-", "&About Markwell"};
    }
    void menusAsBuilt()
    {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        EditorFixture e;
        // menuNamed returns null for an unknown name, and the QVERIFY stops the test before that
        // null is dereferenced.
        const MenuTable *table = menuNamed(menu);
        QVERIFY(table);
        QCOMPARE(table->caption, caption);
        // The table's caption and the title of the QMenu built from it are both checked, so a
        // table and its built menu cannot drift apart.
        QCOMPARE(e.w.documentMenu(*table)->title(), caption);
        QCOMPARE(builtItems(e.w, *table), items);
    }

    void documentMenuBarOrder()
    {
        EditorFixture e;
        QStringList titles;
        // Menu-bar actions come back in display order, and their text is the menu title with any
        // mnemonic.
        for (QAction *a : e.w.menuBar()->actions())
            titles << a->text();
        // The tables' menus, with the View and Tools menus before Window.
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Elements", "Format", "&Layout", "Internet Explorer",
                                      "&View", "&Tools", "&Window", "&Help"}));
    }

    void htmlToolbarAsBuilt()
    {
        EditorFixture e;
        // The toolbar is found by object name; without it the test stops before iterating.
        auto *bar = e.w.findChild<QToolBar *>(QStringLiteral("tlbarHTML"));
        QVERIFY(bar);
        QStringList seen;
        for (QAction *a : bar->actions()) {
            if (a->isSeparator()) {
                seen << QStringLiteral("-");
                continue;
            }
            // A button without an icon fails with its object name in the message.
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
            // Each button's object name must equal its "key" property, the key that toolbarClick
            // and toolbarAction look buttons up by.
            QCOMPARE(a->objectName(), a->property("key").toString());
            seen << a->property("key").toString() + QLatin1Char('|') + a->toolTip();
        }
        // Keys without a tooltip of their own show none.
        for (QString &s : seen) {
            // Only the "|" joiner is removed, so a key with no tooltip, such as "TD", is compared
            // bare.
            if (s.endsWith(QLatin1Char('|')))
                s.chop(1);
        }
        QCOMPARE(seen, (QStringList{"-", "Anchor|Insert Anchor", "Image|Insert Image", "Hrule|Insert Horizontal Rule", "-",
                                    "FrameSet|Frame Set", "FrameOptions|Frame Options", "Noframes|No Frames Section", "-",
                                    "TableSetup|Table Setup", "TableOptions|Cell Setup", "TD", "TH", "TR", "-",
                                    "Form|Insert Form", "FormInput|Form Input", "FormSelect|Selection Options", "-",
                                    "OrderedList|Ordered List", "UnorderedList|Unordered List", "MenuList|Menu List",
                                    "DirectoryList|Directory List", "DefinitionList|Definition List", "DD", "DT", "LI"}));
    }

    // Writing commands of the Elements, Base Headers and Layout menus and the HTML toolbar,
    // each through its table and the dispatcher, on "Apple pie" with "Apple" selected and
    // with nothing selected (caret after "Apple").
    void writes_data()
    {
        QTest::addColumn<QString>("menu"); // menu object name, or "tlbarHTML" for a key
        QTest::addColumn<QString>("item"); // index, or toolbar key
        QTest::addColumn<QString>("withSelection");
        QTest::addColumn<QString>("withoutSelection");
        // Converts the four C strings of a row to QString; columns hold menu or toolbar, item,
        // text with "Apple" selected, text with the caret after "Apple".
        auto row = [](const char *name, const char *menu, const char *item, const char *sel, const char *nosel) {
            QTest::newRow(name) << QString::fromUtf8(menu) << QString::fromUtf8(item) << QString::fromUtf8(sel)
                                << QString::fromUtf8(nosel);
        };
        // Menu indices count separators: in the Elements menu, Insert Standard Tags is 0, Browse
        // HTML Tags 1, the separator 2 … Anchor 6, Image 7, so Inline Bookmark is 8, Break 9 and
        // Comment 10.
        row("Inline Bookmark", "mnuHTML", "8", "<A NAME=\"Apple\"> pie", "Apple<A NAME=\"\"> pie");
        // With a selection, "<BR>" takes the place of "Apple" instead of wrapping it.
        row("Break replaces the selection", "mnuHTML", "9", "<BR> pie", "Apple<BR> pie");
        row("Comment", "mnuHTML", "10", "<!--Apple --> pie", "Apple<!-- --> pie");
        row("Title", "mnuBaseHMenu", "0", "<TITLE>Apple</TITLE> pie", "Apple<TITLE></TITLE> pie");
        row("Base", "mnuBaseHMenu", "1", "<BASE HREF=\"Apple\"> pie", "Apple<BASE HREF=\"\"> pie");
        // In List Options, the separators at 4 and 8 are skipped, so Definition List is 5 and List
        // Item 9.
        row("Directory Listing", "mnuLists", "0", "<DIR>Apple</DIR> pie", "Apple<DIR></DIR> pie");
        row("Menu List", "mnuLists", "1", "<MENU>Apple</MENU> pie", "Apple<MENU></MENU> pie");
        row("Ordered List", "mnuLists", "2", "<OL>Apple</OL> pie", "Apple<OL></OL> pie");
        row("Unordered List", "mnuLists", "3", "<UL>Apple</UL> pie", "Apple<UL></UL> pie");
        row("Definition List", "mnuLists", "5", "<DL>Apple</DL> pie", "Apple<DL></DL> pie");
        // The menu's Definition Term and Definition only put a tag in front, while the toolbar
        // keys DT and DD further down wrap the selection in open and close tags.
        row("menu Definition Term only prefixes", "mnuLists", "6", "<DT>Apple pie", "Apple<DT> pie");
        row("menu Definition only prefixes", "mnuLists", "7", "<DD>Apple pie", "Apple<DD> pie");
        row("menu List Item prefixes", "mnuLists", "9", "<LI>Apple pie", "Apple<LI> pie");
        row("Caption", "mnuTables", "1", "<CAPTION>Apple</CAPTION> pie", "Apple<CAPTION></CAPTION> pie");
        row("Data", "mnuTables", "2", "<TD>Apple</TD> pie", "Apple<TD></TD> pie");
        row("Heading", "mnuTables", "3", "<TH>Apple</TH> pie", "Apple<TH></TH> pie");
        row("Row", "mnuTables", "4", "<TR>Apple</TR> pie", "Apple<TR></TR> pie");
        // These are the only rows with line breaks; in a new document they come out as CR LF
        // around the selected text.
        row("key Noframes puts the text on its own line", "tlbarHTML", "Noframes",
            "<NOFRAMES>\r\nApple\r\n</NOFRAMES> pie", "Apple<NOFRAMES>\r\n\r\n</NOFRAMES> pie");
        row("key TD", "tlbarHTML", "TD", "<TD>Apple</TD> pie", "Apple<TD></TD> pie");
        row("key TH", "tlbarHTML", "TH", "<TH>Apple</TH> pie", "Apple<TH></TH> pie");
        row("key TR", "tlbarHTML", "TR", "<TR>Apple</TR> pie", "Apple<TR></TR> pie");
        row("key OrderedList", "tlbarHTML", "OrderedList", "<OL>Apple</OL> pie", "Apple<OL></OL> pie");
        row("key UnorderedList", "tlbarHTML", "UnorderedList", "<UL>Apple</UL> pie", "Apple<UL></UL> pie");
        row("key MenuList", "tlbarHTML", "MenuList", "<MENU>Apple</MENU> pie", "Apple<MENU></MENU> pie");
        row("key DirectoryList", "tlbarHTML", "DirectoryList", "<DIR>Apple</DIR> pie", "Apple<DIR></DIR> pie");
        row("key DefinitionList", "tlbarHTML", "DefinitionList", "<DL>Apple</DL> pie", "Apple<DL></DL> pie");
        row("key DD wraps", "tlbarHTML", "DD", "<DD>Apple</DD> pie", "Apple<DD></DD> pie");
        row("key DT wraps", "tlbarHTML", "DT", "<DT>Apple</DT> pie", "Apple<DT></DT> pie");
        row("key LI prefixes", "tlbarHTML", "LI", "<LI>Apple pie", "Apple<LI> pie");
    }
    void writes()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, withSelection);
        QFETCH(QString, withoutSelection);
        // Each pass gets its own fixture, so the run without selection starts from the same
        // untouched "Apple pie".
        for (const bool selected : {true, false}) {
            EditorFixture e;
            // selected gives start 0 and length 5, selecting "Apple"; otherwise the caret sits at
            // 5 with nothing selected.
            e.setText(QStringLiteral("Apple pie"), selected ? 0 : 5, selected ? 5 : 0);
            // Clearing the flag first lets the later check prove that the command itself marked
            // the document modified.
            e.w.documentTable().setModified(1, false);
            if (menu == QLatin1String("tlbarHTML")) {
                // The item column holds a toolbar key here and a menu index otherwise.
                e.w.toolbarClick(CommandTables::htmlToolbar(), item);
            } else {
                const MenuTable *table = menuNamed(menu);
                QVERIFY(table);
                e.w.runMenuItem(*table, item.toInt());
            }
            const QString expected = selected ? withSelection : withoutSelection;
            QCOMPARE(e.text()->wholeText(), expected);
            // The caret ends behind the inserted text, nothing selected.
            QCOMPARE(e.text()->selLength(), qsizetype(0));
            // Caret position is the expected length minus " pie": "<TD>Apple</TD> pie" has 18
            // characters, so the caret must be at 14, just after "</TD>".
            QCOMPARE(e.text()->selStart(), expected.size() - QStringLiteral(" pie").size());
            QVERIFY(e.w.documentTable().state(1).modified);
            // No message box or notice is expected from any writing command.
            QVERIFY(e.desktop.messages.isEmpty());
        }
    }

    // Every line break a command writes arrives as the document's own line end: CR LF in a
    // new document, the first line end of a loaded file otherwise.
    void insertedLineBreaksTakeTheDocumentsLineEnd_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: the new document
        QTest::addColumn<QString>("eol");
        QTest::addColumn<QString>("command");
        // Each entry pairs a document with the line end its commands must write: the fixture's new
        // document, or a file whose first line end is LF or CR.
        const struct {
            const char *name;
            QByteArray file;
            QString eol;
        } docs[] = {{"new document", {}, "\r\n"}, {"LF file", "<P>one\n<P>two\n", "\n"}, {"CR file", "<P>one\r<P>two\r", "\r"}};
        // Three documents times five commands give fifteen rows, named like "LF file, Enter".
        for (const auto &doc : docs) {
            for (const char *command : {"skeleton", "Noframes", "LineBreak", "SELECT block", "Enter"})
                QTest::addRow("%s, %s", doc.name, command) << doc.file << doc.eol << QString::fromLatin1(command);
        }
    }
    void insertedLineBreaksTakeTheDocumentsLineEnd()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, eol);
        QFETCH(QString, command);
        EditorFixture e;
        QTemporaryDir dir;
        // An empty file column keeps the fixture's new document instead of loading one.
        if (!file.isEmpty()) {
            const QString path = dir.filePath(QStringLiteral("page.htm"));
            writeBytes(path, file);
            QVERIFY(LoadDocumentFile(e.w, path));
        }
        const QString before = e.text()->wholeText();
        // Start at the end of the text with length 0, so every command appends after the existing
        // text.
        e.text()->selectRange(before.size(), 0);
        // What the command composes, its line breaks shown as line feeds.
        QString composed;
        if (command == QLatin1String("skeleton")) {
            // Elements menu item 0 is Insert Standard Tags, the page skeleton.
            e.w.runMenuItem(CommandTables::elementsMenu(), 0);
            // The skeleton wraps the whole text, so the text's own line ends are turned into line
            // feeds here and mapped back to eol with the rest at the end.
            composed = inSkeleton(QString(before).replace(eol, QStringLiteral("\n")));
        } else if (command == QLatin1String("Noframes")) {
            e.w.toolbarClick(CommandTables::htmlToolbar(), command);
            composed = before + "<NOFRAMES>\n\n</NOFRAMES>";
        } else if (command == QLatin1String("LineBreak")) {
            // LineBreak comes from the Format toolbar, not the HTML toolbar.
            e.w.toolbarClick(CommandTables::formatToolbar(), command);
            composed = before + "<BR>\n";
        } else if (command == QLatin1String("SELECT block")) {
            // Its first line break is a carriage return followed by the line feed of the next line.
            const QString block = SelectBlockText("c", "2", {"red", "green"});
            // This proves the block mixes CR LF with a lone line feed, so the test shows both end
            // up as eol after insertion.
            QVERIFY(block.contains(QStringLiteral("\r\n\t<OPTION>red\n")));
            QVERIFY(ReplaceSelection(e.w, block));
            // CR LF is collapsed first; the final replacement then turns every line feed,
            // including the block's lone ones, into eol.
            composed = before + QString(block).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        } else {
            // Typed keys only reach the text control once the window is shown and exposed.
            e.w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e.w));
            QTest::keyClicks(e.text(), QStringLiteral("<P>"));
            QTest::keyClick(e.text(), Qt::Key_Return);
            composed = before + "<P>\n";
        }
        // Every line feed in the composed text becomes the expected line end, e.g. "<BR>\n"
        // becomes "<BR>\r" in the CR file.
        QCOMPARE(e.text()->wholeText(), composed.replace(QStringLiteral("\n"), eol));
    }

    void skeleton_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("selStart");
        QTest::addColumn<qsizetype>("selLength");
        // An empty document with the caret at 0.
        QTest::newRow("empty document") << QString() << qsizetype(0) << qsizetype(0);
        // A selection of 4 and 2 inside text with CR LF lines, an accented letter and a character
        // outside the Basic Multilingual Plane; the skeleton must wrap all of it unchanged.
        QTest::newRow("full document, selection ignored")
            << QStringLiteral("<H1>Hi</H1>\r\n<P>Text é\U0001F600\r\n") << qsizetype(4) << qsizetype(2);
    }
    void skeleton()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, selStart);
        QFETCH(qsizetype, selLength);
        EditorFixture e;
        e.setText(text, selStart, selLength);
        // Cleared so the following check shows that the skeleton command set the flag.
        e.w.documentTable().setModified(1, false);
        e.w.runMenuItem(CommandTables::elementsMenu(), 0);
        // A new document writes the skeleton's line breaks as CR LF.
        const QString once = withCrLf(inSkeleton(text));
        QCOMPARE(e.text()->wholeText(), once);
        QVERIFY(e.w.documentTable().state(1).modified);
        if (text.isEmpty()) {
            // For an empty document, the skeleton is eight lines with an empty line between BODY
            // tags for the body.
            QCOMPARE(once.split(QStringLiteral("\r\n")),
                     (QStringList{"<HTML>", "<HEAD>", "<TITLE></TITLE>", "</HEAD>", "<BODY>", "", "</BODY>", "</HTML>"}));
        }
        // Used twice, a second skeleton wraps the first.
        e.w.runMenuItem(CommandTables::elementsMenu(), 0);
        QCOMPARE(e.text()->wholeText(), withCrLf(inSkeleton(once)));
        // One undo step takes each skeleton away again.
        e.text()->undo();
        QCOMPARE(e.text()->wholeText(), once);
        e.text()->undo();
        QCOMPARE(e.text()->wholeText(), text);
    }

    void dateTime_data()
    {
        // The clock column is the time the fake desktop reports; the written column is what the
        // Time/Date item must insert.
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<QString>("written");
        QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26)) << QStringLiteral("3/14/26 3:09:26 PM");
        QTest::newRow("midnight: date alone") << QDateTime(QDate(2026, 12, 31), QTime(0, 0)) << QStringLiteral("12/31/26");
    }
    void dateTime()
    {
        QFETCH(QDateTime, clock);
        QFETCH(QString, written);
        // A fixed US English default locale makes the expected format independent of the machine
        // running the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EditorFixture e;
        // Selects "now" inside the brackets, so the date replaces it and the brackets show where
        // it landed.
        e.setText(QStringLiteral("[now]"), 1, 3);
        e.desktop.clock = clock;
        e.w.runMenuItem(CommandTables::elementsMenu(), 4);
        // The default is restored before any comparison, because a failed QCOMPARE returns from
        // the slot and would skip a later restore.
        QLocale::setDefault(QLocale::system());
        QCOMPARE(e.text()->wholeText(), QLatin1Char('[') + written + QLatin1Char(']'));
        // The caret lands after the inserted text, one past its length for the "[": "12/31/26" has
        // 8 characters, so the caret is at 9.
        QCOMPARE(e.text()->selStart(), written.size() + 1);
    }

    void keysAndItemsWithoutCommandDoNothing_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::newRow("key TableOptions") << "tlbarHTML" << "TableOptions";
        QTest::newRow("key FrameSet") << "tlbarHTML" << "FrameSet";
        QTest::newRow("key FrameOptions") << "tlbarHTML" << "FrameOptions";
        QTest::newRow("key TableSetup") << "tlbarHTML" << "TableSetup";
        // "td" differs from the "TD" key in case, so it matches no row.
        QTest::newRow("unknown key") << "tlbarHTML" << "td";
        QTest::newRow("Browse HTML Tags") << "mnuHTML" << "1";
        QTest::newRow("Table Setup...") << "mnuTables" << "0";
        QTest::newRow("Frame Setup...") << "mnuFrames" << "0";
        QTest::newRow("Frame Properties...") << "mnuFrames" << "1";
        QTest::newRow("Noframes item") << "mnuFrames" << "2";
        QTest::newRow("ActiveX Object") << "mnuIE" << "2";
        QTest::newRow("View File Using Internet Explorer") << "mnuIE" << "4";
    }
    void keysAndItemsWithoutCommandDoNothing()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        EditorFixture e;
        e.setText(QStringLiteral("Apple pie"), 0, 5);
        e.w.documentTable().setModified(1, false);
        if (menu == QLatin1String("tlbarHTML")) {
            e.w.toolbarClick(CommandTables::htmlToolbar(), item);
        } else {
            const MenuTable *table = menuNamed(menu);
            // Menu rows must name existing items that are built disabled; the QVERIFY checks this
            // before triggering.
            QAction *action = e.w.menuAction(*table, item.toInt());
            QVERIFY(action && !action->isEnabled());
            action->trigger(); // a disabled action cannot be chosen
            // Calling the dispatcher directly shows that the item has no command even when a
            // disabled action is bypassed.
            e.w.runMenuItem(*table, item.toInt());
        }
        QCOMPARE(e.text()->wholeText(), QStringLiteral("Apple pie"));
        // The selection of "Apple" must be left as it was.
        QCOMPARE(e.text()->selLength(), qsizetype(5));
        QVERIFY(!e.w.documentTable().state(1).modified);
        QVERIFY(e.desktop.messages.isEmpty());
        // Nothing may be started outside the editor either.
        QVERIFY(e.desktop.launches.isEmpty());
    }

    void htmlToolbarWithoutDocumentInsertsNothing()
    {
        EditorFixture e;
        // With no active document, toolbar commands have no text to write into.
        e.w.activeDocument()->close();
        // QTRY_VERIFY waits because the document does not have to close at once.
        QTRY_VERIFY(!e.w.activeDocument());
        for (const CommandRow &row : CommandTables::htmlToolbar().buttons) {
            // Only Wrap and Prefix rows are clicked, since those are the rows that write text.
            if (row.kind == ActionKind::Wrap || row.kind == ActionKind::Prefix)
                e.w.toolbarClick(CommandTables::htmlToolbar(), row.key);
        }
        QVERIFY(e.desktop.messages.isEmpty());
        // No click may open a new document to write into.
        QVERIFY(!e.w.activeDocument());
    }

    void toolbarButtonsDispatchTheirKey()
    {
        // A click on the built button runs the row of its key.
        EditorFixture e;
        e.setText(QStringLiteral("Apple"), 0, 5);
        // The toolbar DT wraps the selection, unlike the menu's Definition Term, which only
        // prefixes.
        e.w.toolbarAction(CommandTables::htmlToolbar(), QStringLiteral("DT"))->trigger();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("<DT>Apple</DT>"));
    }
};

// QTEST_MAIN starts a full application, as the tests build and show widgets.
QTEST_MAIN(TestElements)
#include "tst_elements.moc"
