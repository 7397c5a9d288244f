// Where the user is: the status bar of the active document, and Go to Line.

#include "editorfixture.h"
#include "shell/documentstatus.h"
#include "shell/fileops.h"
#include "shell/gotolinedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QtTest>

namespace {

// Shows the window on construction, so every test built on this works against a visible window;
// status() looks the bar up by its object name and is null if no child carries that name.
struct StatusEditor : EditorFixture {
    StatusEditor() { w.show(); }
    DocumentStatus *status() const { return w.findChild<DocumentStatus *>(QStringLiteral("documentStatus")); }
    // "place|selection|encoding|line end|modified", once what is pending has been shown.
    QString shown() const
    {
        DocumentStatus *s = status();
        // Queued events run before the labels are read, so updates still pending reach the labels;
        // without this a check could compare against the previous state.
        QCoreApplication::processEvents();
        // Five labels joined by '|', so a bar with every label empty reads "||||", as checked once
        // all documents are closed.
        return QStringList{s->lblPlace->text(), s->lblSelection->text(), s->lblEncoding->text(),
                           s->lblLineEnd->text(), s->lblModified->text()}
            .join(QLatin1Char('|'));
    }
};

// Builds a UTF-16 file image by hand: a byte order mark, then each code unit as two bytes in the
// chosen order.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray out(littleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (const QChar c : text) {
        // Each QChar is one UTF-16 code unit; for 'a' (0x0061) hi is 0x00 and lo is 0x61, written
        // as 61 00 little-endian or 00 61 big-endian.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += littleEndian ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
    }
    return out;
}

} // namespace

class TestDocumentStatus : public QObject
{
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, keeping the user's own files out of these
    // runs.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A file is read, the caret moved and the text changed: each time the bar shows it.
    void followsFilesEditsAndCaret_data()
    {
        // file holds the raw bytes written to disk; loaded and edited are the whole bar after
        // loading and after inserting.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("inserted");  // typed at the end of line 2
        QTest::addColumn<QString>("edited");
        QTest::newRow("UTF-8, CR LF") << QByteArray("ab\r\ncd\r\nef") << "Ln 1, Col 1|Sel 0|UTF-8|CR LF|"
                                      << "\r\n" << "Ln 3, Col 1|Sel 0|UTF-8|CR LF|Modified";
        // A single LF beside the file's two CR LF pairs turns the line end field to mixed.
        QTest::newRow("UTF-8, a LF among CR LF") << QByteArray("ab\r\ncd\r\nef") << "Ln 1, Col 1|Sel 0|UTF-8|CR LF|"
                                                 << "\n" << "Ln 3, Col 1|Sel 0|UTF-8|mixed|Modified";
        QTest::newRow("Windows-1252, LF") << QByteArray("caf\xE9\n\xE9j\nx") << "Ln 1, Col 1|Sel 0|Windows-1252|LF|"
                                          << "\u00E9" << "Ln 2, Col 4|Sel 0|Windows-1252|LF|Modified";
        QTest::newRow("UTF-16 LE, CR") << utf16(QStringLiteral("ab\rcd\ref"), true) << "Ln 1, Col 1|Sel 0|UTF-16 LE|CR|"
                                       << "\U0001F600" << "Ln 2, Col 5|Sel 0|UTF-16 LE|CR|Modified";
        QTest::newRow("UTF-16 BE, mixed") << utf16(QStringLiteral("ab\ncd\r\nef"), false)
                                                     << "Ln 1, Col 1|Sel 0|UTF-16 BE|mixed|" << "x"
                                                     << "Ln 2, Col 4|Sel 0|UTF-16 BE|mixed|Modified";
        // A one-line file has no line end to report, so the bar shows CR LF; the test stops before
        // editing it, leaving inserted and edited unused.
        QTest::newRow("no line end: the one Enter writes") << QByteArray("abc") << "Ln 1, Col 1|Sel 0|UTF-8|CR LF|"
                                                           << "" << "Ln 1, Col 1|Sel 0|UTF-8|CR LF|";
    }
    void followsFilesEditsAndCaret()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, loaded);
        QFETCH(QString, inserted);
        QFETCH(QString, edited);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("page.htm")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        StatusEditor e;
        DocumentWindow *window = LoadDocumentFile(e.w, f.fileName());
        QVERIFY(window);
        // QTRY_COMPARE polls while events run, for as long as its timeout allows, until the loaded
        // window is the active one.
        QTRY_COMPARE(e.w.activeDocument(), window);
        QCOMPARE(e.shown(), loaded);

        TextControl *text = window->text();
        // Only the one-line row ends here.
        if (text->lineCount() < 2)
            return;
        // The end of line 2, wherever its line end stands.
        text->goToLine(1, 100);
        const qsizetype endOfLine2 = text->selStart();
        text->selectRange(endOfLine2 - 2, 2);
        QVERIFY(e.shown().startsWith(QStringLiteral("Ln 2, Col 3|Sel 2|")));
        text->selectRange(endOfLine2, 0);
        text->setSelTextExact(inserted);
        QCOMPARE(e.shown(), edited);
    }

    void lineEndFollowsUndoAndOtherDocuments()
    {
        StatusEditor e;
        TextControl *first = e.text();
        first->setWholeText(QStringLiteral("a\r\nb"));
        QVERIFY(e.shown().contains(QStringLiteral("|CR LF|")));
        first->selectRange(1, 0);
        first->setSelTextExact(QStringLiteral("\n"));
        QVERIFY(e.shown().contains(QStringLiteral("|mixed|")));
        // A CR LF cut in two, then joined again by undo.
        first->setWholeText(QStringLiteral("a\r\nb"));
        // Offset 2 falls between the CR and the LF, so "x" splits the pair into "a\rx\nb": no CR
        // LF is left, only a lone CR and a lone LF, matching {0, 1, 1}.
        first->selectRange(2, 0);
        first->setSelText(QStringLiteral("x"));
        QVERIFY(e.shown().contains(QStringLiteral("|mixed|")));
        QCOMPARE(first->lineEnds(), (LineEndCounts{0, 1, 1}));
        // Undo removes the "x", the pair joins again and the bar goes back to CR LF.
        first->undo();
        QVERIFY(e.shown().contains(QStringLiteral("|CR LF|")));

        // Another document shows its own; closing the last leaves the bar empty.
        DocumentWindow *second = e.w.CreateUntitledDocument();
        // A fresh untitled document reports the default bar with no Modified mark.
        QTRY_COMPARE(e.w.activeDocument(), second);
        QCOMPARE(e.shown(), QStringLiteral("Ln 1, Col 1|Sel 0|UTF-8|CR LF|"));
        // Only the edited first document is modified, so Modified coming back shows the bar
        // switched to that window's state.
        e.w.showDocumentWindow(e.w.documentWindow(1));
        QTRY_VERIFY(e.shown().contains(QStringLiteral("|Modified")));
        for (DocumentWindow *w : e.w.documentWindows()) {
            e.w.documentTable().setModified(w->slot(), false);
            w->close();
        }
        QTRY_VERIFY(e.w.documentWindows().isEmpty());
        // With no active document every label is cleared.
        QTRY_COMPARE(e.shown(), QStringLiteral("||||"));
    }

    void savingClearsModified()
    {
        QTemporaryDir dir;
        StatusEditor e;
        e.text()->setWholeText(QStringLiteral("x"));
        QVERIFY(e.shown().endsWith(QStringLiteral("|Modified")));
        QVERIFY(SaveDocumentFile(e.w, e.w.activeDocument(), dir.filePath(QStringLiteral("saved.htm"))));
        // The bar now ends with an empty Modified label after the saved encoding and line end.
        QVERIFY(e.shown().endsWith(QStringLiteral("|UTF-8|CR LF|")));
    }

    // "line" or "line:column", held within the text; the caret goes there.
    void goToLineHoldsWithinTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("place");
        QTest::newRow("line") << "2" << true << "Ln 2, Col 1";
        QTest::newRow("line and column") << "3:3" << true << "Ln 3, Col 3";
        QTest::newRow("spaces around") << " 3 : 2 " << true << "Ln 3, Col 2";
        QTest::newRow("column past the line end stops before it") << "1:99" << true << "Ln 1, Col 6";
        QTest::newRow("column after a surrogate pair") << "2:4" << true << "Ln 2, Col 4";
        QTest::newRow("column inside a surrogate pair: before it") << "2:3" << true << "Ln 2, Col 2";
        QTest::newRow("line past the end: the last") << "99" << true << "Ln 4, Col 1";
        QTest::newRow("line 0: the first") << "0:2" << true << "Ln 1, Col 2";
        // A number too large to hold is treated like any line past the end: the last line.
        QTest::newRow("too large to hold") << "99999999999999999999999:1" << true << "Ln 4, Col 1";
        // Rejected rows keep OK disabled; Return leaves the dialog open and the caret where
        // setText put it.
        QTest::newRow("not a number") << "x" << false << "Ln 1, Col 1";
        QTest::newRow("negative") << "-2" << false << "Ln 1, Col 1";
        QTest::newRow("empty column") << "2:" << false << "Ln 1, Col 1";
    }
    void goToLineHoldsWithinTheText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, place);
        StatusEditor e;
        e.setText(QStringLiteral("abcde\r\nx\U0001F600y\nline 3\r\nend"), 0, 0);
        const MenuTable &edit = CommandTables::editMenu();
        // Go to Line is started the way the menu does it, by its row in the Edit menu table.
        e.w.runMenuItem(edit, CommandTables::findCommandRow(edit, CommandId::GoToLine));
        auto *dialog = e.w.findChild<GoToLineDialog *>(QStringLiteral("frmGoToLine"));
        QVERIFY(dialog && dialog->isVisible());
        // The dialog opens filled with the caret's line and names the valid range 1 to 4 for this
        // four-line text.
        QCOMPARE(dialog->txtLine->text(), QStringLiteral("1"));
        QVERIFY(dialog->lblLine->text().contains(QStringLiteral("1 to 4")));
        dialog->txtLine->setText(typed);
        QPushButton *ok = dialog->buttons->button(QDialogButtonBox::Ok);
        QCOMPARE(ok->isEnabled(), accepted);
        QTest::keyClick(dialog->txtLine, Qt::Key_Return);
        QCOMPARE(dialog->isVisible(), !accepted);
        QVERIFY(e.shown().startsWith(place + QLatin1Char('|')));
    }

    void goToLineShowsTheLineInTheMiddle()
    {
        StatusEditor e;
        // The window must be exposed so the view has a real height and firstVisibleLine means
        // something.
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        QString text;
        for (int i = 1; i <= 2000; ++i)
            text += QStringLiteral("line ") + QString::number(i) + QStringLiteral("\r\n");
        e.setText(text, 0, 0);
        e.text()->goToLine(999, 0);
        QCOMPARE(e.text()->caretLine(), 999);
        const int first = e.text()->firstVisibleLine();
        QVERIFY2(first > 900 && first < 999, qPrintable(QString::number(first)));
        // A line already in view near its top edge is brought to the middle too.
        e.text()->goToLine(first + 1, 0);
        // Going to the line just under the top edge still scrolls up, so the first visible line
        // drops below first - 1.
        QVERIFY2(e.text()->firstVisibleLine() < first - 1, qPrintable(QString::number(e.text()->firstVisibleLine())));
        // At the very start nothing scrolls before the first line.
        e.text()->goToLine(-5, -5);
        // Negative line and column are held to the start: nothing scrolls and the caret sits at
        // offset 0.
        QCOMPARE(e.text()->firstVisibleLine(), 0);
        QCOMPARE(e.text()->selStart(), 0);
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn, fed row by row
// from its _data function.
QTEST_MAIN(TestDocumentStatus)
#include "tst_documentstatus.moc"
