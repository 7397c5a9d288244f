/*
 * Tests checkPage, which checks a page's bytes and returns its problems, each with a message, an
 * error or warning severity and a line and column. It also returns notes naming the rules applied,
 * along with failed and cancelled flags. The doctype decides which rules apply. checkPage also
 * takes an optional cancel flag and a byte counter of progress. tidyColumnToByte turns a reported
 * column back into a byte offset within its line.
 */
#include "core/html/pagecheck.h"

#include <QtTest>

namespace {
const QByteArray kHtml5 = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
const QByteArray kHtml401 = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
                            "<html><head><title>t</title></head><body>\n";
const QByteArray kEnd = "\n</body></html>\n";

// Returns the first problem whose message contains the fragment; the pointer is valid only while
// check lives.
const PageProblem *findProblem(const PageCheck &check, const QString &fragment)
{
    for (const PageProblem &p : check.problems) {
        if (p.message.contains(fragment))
            return &p;
    }
    return nullptr;
}
} // namespace

class TestPageCheck : public QObject
{
    Q_OBJECT
private slots:
    void problems_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("message"); // a part of the message looked for
        QTest::addColumn<bool>("error");      // an error, else a warning
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");

        QTest::newRow("element left open") << kHtml5 + "<p>a <b>bold</p>" + kEnd << "missing </b>" << false << 3 << 6;
        QTest::newRow("unknown element") << kHtml5 + "<p>x</p>\n  <foo>y</foo>" + kEnd << "<foo> is not recognized" << true << 4 << 3;
        QTest::newRow("FONT is gone from HTML5") << kHtml5 + "<font>y</font>" + kEnd << "<font> element removed from HTML5" << false << 3 << 1;
        QTest::newRow("no doctype") << QByteArray("<p>x</p>") << "missing <!DOCTYPE>" << false << 1 << 1;
        QTest::newRow("CR LF line ends count as one") << QByteArray(kHtml5).replace("\n", "\r\n") + "<p>\r\n<foo>" + kEnd << "<foo> is not recognized" << true << 4 << 1;
    }
    void problems()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, message);
        QFETCH(bool, error);
        QFETCH(int, line);
        QFETCH(int, column);
        const PageCheck check = checkPage(page);
        // Neither failed nor cancelled, so the problem list is complete.
        QVERIFY(!check.failed && !check.cancelled);
        const PageProblem *p = findProblem(check, message);
        QVERIFY2(p, qPrintable(message));
        QCOMPARE(p->severity == PageProblem::Severity::Error, error);
        QCOMPARE(p->line, line);
        QCOMPARE(p->column, column);
    }

    // The doctype decides the rules: what HTML5 drops is fine in HTML 4.01 Transitional, and
    // a clean page has nothing to report.
    void doctypeDecides()
    {
        const PageCheck five = checkPage(kHtml5 + "<font>y</font>" + kEnd);
        const PageCheck four = checkPage(kHtml401 + "<font>y</font>" + kEnd);
        QVERIFY(findProblem(five, "<font>"));
        QVERIFY(!findProblem(four, "<font>"));
        QVERIFY(four.notes.join(' ').contains("4.01 Transitional"));
        QVERIFY(five.notes.join(' ').contains("HTML5"));

        const PageCheck clean = checkPage(kHtml5 + "<p>fine</p>" + kEnd);
        QVERIFY(clean.problems.isEmpty());
    }

    void cancelAndProgress()
    {
        // The 200000 bytes of text put <foo> far enough in that a check cancelled from the start
        // never reports it.
        const QByteArray page = kHtml5 + QByteArray(200000, 'x') + "<foo>" + kEnd;
        std::atomic<bool> cancel{true};
        std::atomic<qsizetype> read{0};
        const PageCheck stopped = checkPage(page, &cancel, &read);
        QVERIFY(stopped.cancelled);
        QVERIFY(!findProblem(stopped, "<foo>"));

        cancel = false;
        const PageCheck whole = checkPage(page, &cancel, &read);
        QVERIFY(!whole.cancelled);
        QVERIFY(findProblem(whole, "<foo>"));
        // Once the whole page is read, the progress counter equals the page's byte count.
        QCOMPARE(read.load(), page.size());
    }

    // The column Tidy reports leads back to the byte where the problem is: Tidy's columns
    // count characters and widen tabs.
    void columnLeadsToTheByte_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("at the start") << QByteArray();
        QTest::newRow("after text") << QByteArray("text ");
        QTest::newRow("after two tabs") << QByteArray("\t\t");
        QTest::newRow("after a tab within text") << QByteArray("abc\td");
        // Each accented letter is two bytes but one column, so the byte offset runs ahead of the
        // column.
        QTest::newRow("after two-byte letters") << QByteArray("caf\xC3\xA9 cr\xC3\xA8me ");
        QTest::newRow("after a four-byte character") << QByteArray("\xF0\x9F\x98\x80 ");
    }
    void columnLeadsToTheByte()
    {
        QFETCH(QByteArray, before);
        const QByteArray line = before + "<foo>x";
        const PageCheck check = checkPage(kHtml5 + "<p>\n" + line + kEnd);
        const PageProblem *p = findProblem(check, "<foo> is not recognized");
        QVERIFY(p);
        QCOMPARE(p->line, 4);
        // Mapped back, the column must land on the byte where "<foo>" starts, which is
        // before.size() in line.
        QCOMPARE(tidyColumnToByte(line, p->column), before.size());
        // A column beyond the line stops at its end.
        QCOMPARE(tidyColumnToByte(line, 1000), line.size());
    }
};

QTEST_GUILESS_MAIN(TestPageCheck)
#include "tst_pagecheck.moc"
