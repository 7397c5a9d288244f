#include "core/html/pagecheck.h"
#include "core/html/pagecheckprocess.h"

#include <QtTest>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <future>

Q_DECLARE_METATYPE(PageCheck)

namespace {
const QByteArray kHtml5 = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
const QByteArray kEnd = "\n</body></html>\n";

// Problems on several lines, after tabs and non-ASCII letters, with CR LF line ends in part.
const QByteArray kFaultyPage = kHtml5 + "<p>a <b>bold</p>\n\t\t<foo>x</foo>\r\n<p>caf\xC3\xA9 <font>y</font>\n<img src=a>" + kEnd;

// Tidy's parser recurses for each level: this many nested lists end it with a crash at once.
QByteArray deepNest()
{
    return kHtml5 + QByteArray("<ul><li>").repeated(100000) + kEnd;
}

// Elements left open that keep Tidy busy for minutes after it has read the page.
QByteArray slowPage()
{
    return kHtml5 + QByteArray("<b>x").repeated(100000) + kEnd;
}

bool processGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void compareFindings(const PageCheck &got, const PageCheck &expected)
{
    QCOMPARE(got.problems.size(), expected.problems.size());
    for (qsizetype i = 0; i < got.problems.size(); ++i) {
        QCOMPARE(got.problems[i].line, expected.problems[i].line);
        QCOMPARE(got.problems[i].column, expected.problems[i].column);
        QCOMPARE(got.problems[i].severity, expected.problems[i].severity);
        QCOMPARE(got.problems[i].message, expected.problems[i].message);
    }
    QCOMPARE(got.notes, expected.notes);
    QCOMPARE(got.failed, expected.failed);
}
} // namespace

class TestPageCheckProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!PageCheckProcess::findChecker().isEmpty(), "the checker is named by MARKWELL_PAGECHECK");
    }

    // The findings come back as they went: texts with line feeds, record-like lines and any
    // letters; a result cut short or with a byte too many is no result.
    void findingsRoundTrip_data()
    {
        QTest::addColumn<PageCheck>("check");
        using S = PageProblem::Severity;
        QTest::newRow("nothing found") << PageCheck{};
        QTest::newRow("a problem and a note")
            << PageCheck{{{3, 6, S::Warning, "missing </b> before </p>"}}, {"Document content looks like HTML5"}};
        QTest::newRow("texts with line feeds and CRs")
            << PageCheck{{{1, 1, S::Error, "one\ntwo\r\nthree\n"}, {2, 2, S::Warning, "\n"}}, {"a\nb", "\r"}};
        QTest::newRow("texts that look like records")
            << PageCheck{{{4, 1, S::Error, "E 0\nP 1 1 E 3\nabc"}}, {"N 5\n"}};
        QTest::newRow("letters beyond ASCII")
            << PageCheck{{{7, 9, S::Warning, QString::fromUtf8("caf\xC3\xA9 \xE2\x80\x9C\xF0\x9F\x98\x80\xE2\x80\x9D")}}, {}};
        QTest::newRow("empty texts, the page as a whole")
            << PageCheck{{{0, 0, S::Error, QString()}}, {QString()}};
        QTest::newRow("Tidy could not be started") << PageCheck{{}, {}, false, true};
        PageCheck many;
        for (int i = 0; i < 3000; ++i)
            many.problems.append({i + 1, i % 80, i % 3 ? S::Warning : S::Error, QStringLiteral("problem %1").arg(i)});
        QTest::newRow("many problems") << many;
    }
    void findingsRoundTrip()
    {
        QFETCH(PageCheck, check);
        const QByteArray bytes = encodePageCheck(check);
        const std::optional<PageCheck> back = decodePageCheck(bytes);
        QVERIFY(back);
        compareFindings(*back, check);
        QVERIFY(!decodePageCheck(bytes + "P"));
        const qsizetype step = qMax<qsizetype>(1, bytes.size() / 500);
        for (qsizetype cut = 0; cut < bytes.size(); cut += step)
            QVERIFY2(!decodePageCheck(bytes.left(cut)), qPrintable(QString::number(cut)));
    }

    void garbledFindings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray first = "markwell-pagecheck findings 1\n";
        QTest::newRow("no first line") << QByteArray("E 0\n");
        QTest::newRow("another version") << QByteArray("markwell-pagecheck findings 2\nE 0\n");
        QTest::newRow("unknown record") << first + "Q 1\nx\nE 0\n";
        QTest::newRow("text longer than what follows") << first + "N 10\nabc\nE 0\n";
        QTest::newRow("text without its line feed") << first + "N 3\nabcE 0\n";
        QTest::newRow("a count that disagrees") << first + "P 1 1 E 1\nx\nE 2\n";
        QTest::newRow("no severity") << first + "P 1 1 X 1\nx\nE 1\n";
        QTest::newRow("a length that is no number") << first + "N x\n\nE 0\n";
        QTest::newRow("a negative length") << first + "N -1\n\nE 0\n";
    }
    void garbledFindings()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!decodePageCheck(bytes));
    }

    // Read in pieces of any size, even ones that split a character, Tidy finds what it finds
    // in the page held whole.
    void piecesFindWhatTheWholeFinds_data()
    {
        QTest::addColumn<int>("piece");
        QTest::newRow("a byte at a time") << 1;
        QTest::newRow("three bytes") << 3;
        QTest::newRow("seven bytes") << 7;
        QTest::newRow("64 KB") << 64 * 1024;
    }
    void piecesFindWhatTheWholeFinds()
    {
        QFETCH(int, piece);
        const QByteArray page = "\xEF\xBB\xBF" + kFaultyPage;
        qsizetype at = 0;
        const PageCheck read = checkPageRead([&](char *buffer, qsizetype size) {
            const qsizetype n = std::min({size, qsizetype(piece), page.size() - at});
            memcpy(buffer, page.constData() + at, size_t(n));
            at += n;
            return n;
        });
        const PageCheck whole = checkPage(page);
        QVERIFY(whole.problems.size() >= 4);
        compareFindings(read, whole);
    }

    // The checker's process finds what a check in this process finds, in the same order, on
    // a small page and on one larger than the socket's and the pipe's buffers.
    void checkerFindsWhatTidyFinds_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("small page") << kFaultyPage;
        QTest::newRow("half a megabyte") << kHtml5 + (QByteArray("<p>caf\xC3\xA9 <foo>x</foo>\n").repeated(20000)) + kEnd;
        QTest::newRow("empty page") << QByteArray();
    }
    void checkerFindsWhatTidyFinds()
    {
        QFETCH(QByteArray, page);
        PageCheckProcess process;
        const PageCheck apart = process.run(page);
        QVERIFY2(apart.stopped.isEmpty(), qPrintable(apart.stopped));
        QVERIFY(!apart.cancelled);
        compareFindings(apart, checkPage(page));
        QCOMPARE(process.bytesSent(), page.size());
        QCOMPARE(process.processId(), 0);
    }

    // A page nested so deep that Tidy crashes ends the checker, not this process.
    void crashEndsOnlyTheCheck()
    {
        PageCheckProcess process;
        const PageCheck check = process.run(deepNest());
        QVERIFY(!check.cancelled);
        QVERIFY(check.problems.isEmpty());
        QVERIFY2(check.stopped.startsWith("the checker "), qPrintable(check.stopped));
#if !defined(__SANITIZE_ADDRESS__) // AddressSanitizer reports the overflow and exits instead
        QVERIFY2(check.stopped.contains("crashed (Segmentation fault)"), qPrintable(check.stopped));
#endif
    }

    // A page larger than the checker's memory allowance ends the check with that reason.
    void memoryAllowance()
    {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer reserves terabytes of address space up front: its builds give the
        // checker no allowance at all.
        QCOMPARE(PageCheckProcess::defaultMemoryLimit(), quint64(0));
        return;
#endif
        PageCheckProcess process;
        QVERIFY(process.memoryLimit() > 0);
        process.setMemoryLimit(quint64(150) * 1024 * 1024);
        const PageCheck check = process.run(kHtml5 + QByteArray("<p>x\n").repeated(2000000) + kEnd);
        QVERIFY(check.problems.isEmpty());
        QCOMPARE(check.stopped, "the checker ran out of its memory allowance of 150 MB.");
    }

    // Stop ends a check that Tidy would go on with for minutes: the checker is killed and
    // reaped by the time run() returns.
    void stopEndsTheCheck()
    {
        PageCheckProcess process;
        const QByteArray page = slowPage();
        auto result = std::async(std::launch::async, [&] { return process.run(page); });
        QTRY_VERIFY_WITH_TIMEOUT(process.processId() > 0 && process.bytesSent() == page.size(), 30000);
        const qint64 pid = process.processId();
        QVERIFY(!processGone(pid));
        process.stop();
        QVERIFY(result.wait_for(std::chrono::seconds(60)) == std::future_status::ready);
        const PageCheck check = result.get();
        QVERIFY(check.cancelled);
        QVERIFY(check.stopped.isEmpty());
        QVERIFY(processGone(pid));
        QCOMPARE(process.processId(), 0);

        // A stop before the start: no checker is started.
        PageCheckProcess early;
        early.stop();
        QVERIFY(early.run(page).cancelled);
    }

    // A checker ended by something else says how.
    void endedFromOutside_data()
    {
        QTest::addColumn<int>("sig");
        QTest::addColumn<QString>("reason");
        QTest::newRow("killed") << int(SIGKILL) << "the checker was killed, perhaps by the system for lack of memory.";
        QTest::newRow("terminated") << int(SIGTERM) << "the checker was ended (Terminated).";
        QTest::newRow("aborted") << int(SIGABRT) << "the checker crashed (Aborted).";
    }
    void endedFromOutside()
    {
        QFETCH(int, sig);
        QFETCH(QString, reason);
        PageCheckProcess process;
        const QByteArray page = slowPage();
        auto result = std::async(std::launch::async, [&] { return process.run(page); });
        QTRY_VERIFY_WITH_TIMEOUT(process.processId() > 0, 30000);
        const qint64 pid = process.processId();
        QCOMPARE(::kill(pid_t(pid), sig), 0);
        QVERIFY(result.wait_for(std::chrono::seconds(60)) == std::future_status::ready);
        const PageCheck check = result.get();
        QVERIFY(!check.cancelled);
        QCOMPARE(check.stopped, reason);
        QVERIFY(processGone(pid));
    }

    void noChecker()
    {
        PageCheckProcess missing{QString()};
        QVERIFY(missing.run("<p>").stopped.contains("is missing"));
        PageCheckProcess wrong{QStringLiteral("/nonexistent/markwell-pagecheck")};
        const PageCheck check = wrong.run("<p>");
        QVERIFY2(check.stopped.startsWith("the checker /nonexistent/markwell-pagecheck could not be started ("),
                 qPrintable(check.stopped));
    }
};

QTEST_GUILESS_MAIN(TestPageCheckProcess)
#include "tst_pagecheckprocess.moc"
