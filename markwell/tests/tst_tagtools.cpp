/*
 * Tests for tag matching, the jump to a tag's partner, and end tags completed while typing. Each
 * test builds an EditorFixture, loads or types text into its TextControl, and places the caret by
 * byte offset. It then checks the partner mark, the caret, the text and what one undo takes back.
 * The switches are kept in the EditorSettings file at its default path. Each test starts with that
 * file removed, and the typing test writes its switches before the fixture exists.
 */
#include "showandfocus.h"

#include "core/app/editorsettings.h"
#include "shell/tagtools.h"
#include "text/tagassist.h"

#include <QMenu>
#include <QStandardPaths>
#include <QtTest>

namespace {
// The tag switches, in the View menu.
QAction *toolsAction(MainWindow &w, const QString &name)
{
    // Only a direct child of the window named mnuView is searched. If there is none, the result is
    // null.
    QMenu *view = w.findChild<QMenu *>(QStringLiteral("mnuView"), Qt::FindDirectChildrenOnly);
    return view ? view->findChild<QAction *>(name) : nullptr;
}

// A fresh settings file for every test, with the tools as the user left them.
void resetSettings()
{
    QFile::remove(EditorSettings::defaultFilePath());
}
} // namespace

class TestTagTools : public QObject
{
    Q_OBJECT
private slots:
    // Test mode has to be on before any settings path is worked out, so the removals below touch
    // the test location and not the user's own file.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { resetSettings(); }
    void cleanupTestCase() { resetSettings(); }

    // The partner is marked as the caret moves, and the mark goes when the caret leaves.
    void markFollowsTheCaret()
    {
        EditorFixture e;
        e.w.show();
        TextControl *text = e.text();
        const QByteArray html = "<div>\n<p>caf\xC3\xA9</p>\n</div>";
        text->loadUtf8(html);
        // Byte offsets, not characters: é takes two bytes, so </div> starts at 19 and the text
        // ends at 25.
        const qsizetype endDiv = html.lastIndexOf("</div>");

        // Byte 2 is inside <div>, so its partner </div> is marked, 19 to 25.
        text->setCaretByte(2);
        QTRY_COMPARE(text->tagMark().start, endDiv);
        QCOMPARE(text->tagMark().end, html.size());
        // Byte 16 is inside </p>, so <p> is marked, 6 to 9.
        text->setCaretByte(html.indexOf("</p>") + 2);
        QTRY_COMPARE(text->tagMark().start, html.indexOf("<p>"));
        QCOMPARE(text->tagMark().end, html.indexOf("<p>") + 3);
        // Byte 10 is inside "caf", not in a tag, so the mark shrinks to nothing.
        text->setCaretByte(html.indexOf("caf") + 1);
        QTRY_COMPARE(text->tagMark().end, text->tagMark().start);

        // Turned off from the menu: no mark, and none on later moves.
        text->setCaretByte(2);
        QTRY_COMPARE(text->tagMark().start, endDiv);
        toolsAction(e.w, "mnuTagMatching")->trigger();
        QCOMPARE(text->tagMark().end, text->tagMark().start);
        text->setCaretByte(endDiv + 1);
        // The events are run so that any queued mark update happens before the check. The mark
        // must stay empty, so a QTRY wait would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(text->tagMark().end, text->tagMark().start);
        // The menu switch is written through to the settings file.
        QVERIFY(!EditorSettings(EditorSettings::defaultFilePath()).tagMatching());
    }

    void ctrlMGoesToThePartnerAndBack()
    {
        EditorFixture e;
        QVERIFY(showAndFocus(e));
        TextControl *text = e.text();
        const QByteArray html = "<ul>\n<li>one\n<li>two</li>\n</ul>";
        text->loadUtf8(html);
        // The caret is at byte 23, inside </li> (20); the second <li> is at 13.
        text->setCaretByte(html.indexOf("</li>") + 3);

        QTest::keyClick(text, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(text->caretByte(), html.lastIndexOf("<li>"));
        QTest::keyClick(text, Qt::Key_M, Qt::ControlModifier);
        // It comes back to the start of </li>, 20, not to byte 23 where it began.
        QCOMPARE(text->caretByte(), html.indexOf("</li>"));
        // The key typed nothing; with no partner (the first LI ends by implication) the caret stays.
        QCOMPARE(text->utf8View(), QByteArrayView(html));
        // Byte 6 is inside the first <li>, which has no end tag, so Ctrl+M leaves the caret there.
        text->setCaretByte(html.indexOf("<li>") + 1);
        QTest::keyClick(text, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(text->caretByte(), html.indexOf("<li>") + 1);
    }

    void typing_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<bool>("startTags");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // "|" where the caret ends
        // An empty afterUndo skips the undo check.
        QTest::addColumn<QString>("afterUndo");

        QTest::newRow("</ completes the innermost element")
            << true << false << "<div><b>x</" << "<div><b>x</b>|" << "<div><b>x<";
        QTest::newRow("</ after an implied LI end")
            << true << false << "<ul><li>a<li>b</" << "<ul><li>a<li>b</li>|" << "<ul><li>a<li>b<";
        QTest::newRow("</ in a comment stays as typed")
            << true << false << "<div><!-- </" << "<div><!-- </|" << "";
        QTest::newRow("</ with completion off")
            << false << false << "<div></" << "<div></|" << "";
        QTest::newRow("a start tag gets its end tag, in its case")
            << false << true << "<TD>" << "<TD>|</TD>" << "<TD";
        QTest::newRow("a void start tag gets none")
            << false << true << "<br>" << "<br>|" << "";
        // The author who types the end tag out after the completion gets it once.
        QTest::newRow("the completed end tag typed out again")
            << true << false << "<P>three</P>" << "<P>three</P>|" << "<P>three<";
        QTest::newRow("typed out in the other case")
            << true << false << "<P>three</p>" << "<P>three</P>|" << "<P>three<";
        QTest::newRow("partly typed out, then more text")
            << true << false << "<b>x</b!" << "<b>x</b>!|" << "<b>x</b>";
        // After </b> is completed, an "i" that does not go on the tag's name stays as typed text.
        QTest::newRow("another letter ends it")
            << true << false << "<b>x</ib>" << "<b>x</b>ib>|" << "<b>x</b>";

    }
    void typing()
    {
        QFETCH(bool, closing);
        QFETCH(bool, startTags);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, afterUndo);
        {
            // The block ends before the fixture is made, so the settings object is gone before the
            // editor starts.
            EditorSettings settings(EditorSettings::defaultFilePath());
            settings.setTagClosing(closing);
            settings.setStartTagClosing(startTags);
        }
        EditorFixture e;
        TextControl *text = e.text();
        QTest::keyClicks(text, typed);
        // The caret is the index of "|" in expected, counted in characters, which is how selStart
        // is compared.
        const qsizetype caret = expected.indexOf('|');
        QCOMPARE(text->wholeText(), QString(expected).remove('|'));
        QCOMPARE(text->selStart(), caret);
        if (!afterUndo.isEmpty()) {
            // What was added goes with the key that added it, in one step.
            text->undo();
            QCOMPARE(text->wholeText(), QString(afterUndo).remove('|'));
        }
    }
};

QTEST_MAIN(TestTagTools)
#include "tst_tagtools.moc"
