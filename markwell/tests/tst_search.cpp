/*
 * Tests the find helpers against fixed cases. searchBase picks the position a Find Next starts
 * from, findInText searches a QString forward or backward with or without case, and findInUtf8
 * runs the same search over UTF-8 bytes. Each _data method declares columns and adds rows, and the
 * test of the same name fetches one row per run. The UTF-8 check turns the character base into a
 * byte bound and turns the byte hit back into characters, so both searches are held to one
 * expected answer.
 */
#include "core/text/search.h"
#include "findintext.h"

#include <QtTest>

// Every case runs through both the QString search and the UTF-8 one the editor uses on
// large documents; they must agree to the character.
class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    // The search steps one past the last hit only when the caret still sits on it and the search
    // was not restarted. For example, selStart 5 and lastHitStart 5 give 6, so the same match is
    // not found again, while a moved caret at 7 is used as it is.
    void stepsPastLastHitOnlyWhenCaretStayed_data()
    {
        QTest::addColumn<qsizetype>("selStart");
        QTest::addColumn<qsizetype>("lastHitStart");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<qsizetype>("base");
        QTest::newRow("caret still at last hit") << qsizetype(5) << qsizetype(5) << false << qsizetype(6);
        QTest::newRow("caret moved") << qsizetype(7) << qsizetype(5) << false << qsizetype(7);
        QTest::newRow("dialog just opened") << qsizetype(5) << qsizetype(5) << true << qsizetype(5);
        // Positions above 65535 must step by one like any other, so 70000 becomes 70001.
        QTest::newRow("beyond sixteen bits") << qsizetype(70000) << qsizetype(70000) << false << qsizetype(70001);
    }
    void stepsPastLastHitOnlyWhenCaretStayed()
    {
        QFETCH(qsizetype, selStart);
        QFETCH(qsizetype, lastHitStart);
        QFETCH(bool, restart);
        QFETCH(qsizetype, base);
        QCOMPARE(searchBase(selStart, lastHitStart, restart), base);
    }

    // Going down, a match may start at the base or after it. Going up, a match may start at base-2
    // at most and must end inside the text. Neither direction wraps around.
    void finds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<qsizetype>("base");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("down");
        QTest::addColumn<qsizetype>("hit");

        const QString aaaa = QStringLiteral("aaaa");
        QTest::newRow("down: match at the base counts") << QStringLiteral("abcabc") << QStringLiteral("abc") << qsizetype(0) << true << true << qsizetype(0);
        QTest::newRow("down: next match after the base") << QStringLiteral("abcabc") << QStringLiteral("abc") << qsizetype(1) << true << true << qsizetype(3);
        // In abcabc no match starts at 4 or later, and the search does not go back to the match at
        // 0.
        QTest::newRow("down: no wrap-around") << QStringLiteral("abcabc") << QStringLiteral("abc") << qsizetype(4) << true << true << qsizetype(-1);
        QTest::newRow("down: base past the end") << QStringLiteral("abc") << QStringLiteral("c") << qsizetype(4) << true << true << qsizetype(-1);
        QTest::newRow("four equal letters, base 0") << aaaa << QStringLiteral("aa") << qsizetype(0) << true << true << qsizetype(0);
        // Matches may overlap: in aaaa the pair starting at 1 counts although it shares a letter
        // with the pair at 0.
        QTest::newRow("four equal letters, base 1") << aaaa << QStringLiteral("aa") << qsizetype(1) << true << true << qsizetype(1);
        QTest::newRow("four equal letters, base 2") << aaaa << QStringLiteral("aa") << qsizetype(2) << true << true << qsizetype(2);
        QTest::newRow("four equal letters, base 3") << aaaa << QStringLiteral("aa") << qsizetype(3) << true << true << qsizetype(-1);
        // Base 5 allows starts up to 3, so the second abc is found.
        QTest::newRow("up: candidates start two before the base") << QStringLiteral("abcabc") << QStringLiteral("abc") << qsizetype(5) << true << false << qsizetype(3);
        // Base 2 allows only start 0, and the a at index 1 lies past that limit.
        QTest::newRow("up: match one before the base is skipped") << QStringLiteral("xa") << QStringLiteral("a") << qsizetype(2) << true << false << qsizetype(-1);
        QTest::newRow("up: from the very start") << QStringLiteral("abc") << QStringLiteral("a") << qsizetype(0) << true << false << qsizetype(-1);
        QTest::newRow("up: base 1") << QStringLiteral("abc") << QStringLiteral("a") << qsizetype(1) << true << false << qsizetype(-1);
        QTest::newRow("up: base 2 reaches the first character") << QStringLiteral("abc") << QStringLiteral("a") << qsizetype(2) << true << false << qsizetype(0);
        // Base 5 allows starts up to 3, but aa at 3 would run past the end, so the answer is 2.
        QTest::newRow("up: overlapping, from the end") << aaaa << QStringLiteral("aa") << qsizetype(5) << true << false << qsizetype(2);
        QTest::newRow("up: overlapping, stepping") << aaaa << QStringLiteral("aa") << qsizetype(3) << true << false << qsizetype(1);
        // Start 3 is allowed but bab does not fit there, so the answer is 1.
        QTest::newRow("up: match must fit before the end") << QStringLiteral("abab") << QStringLiteral("bab") << qsizetype(5) << true << false << qsizetype(1);
        QTest::newRow("case: lower finds capitals") << QStringLiteral("Hello WORLD") << QStringLiteral("world") << qsizetype(0) << false << true << qsizetype(6);
        QTest::newRow("case: exact misses capitals") << QStringLiteral("Hello WORLD") << QStringLiteral("world") << qsizetype(0) << true << true << qsizetype(-1);
        QTest::newRow("case: up without case") << QStringLiteral("ABCabc") << QStringLiteral("aBc") << qsizetype(6) << false << false << qsizetype(3);
        // The hit is counted in characters of the unchanged text: s,t,r,a,ß,e and a space put the
        // a of ab at 7.
        QTest::newRow("sharp s keeps positions") << QStringLiteral("straße ab") << QStringLiteral("AB") << qsizetype(0) << false << true << qsizetype(7);
        // Each character folds on its own, so ß never matches the two letters SS.
        QTest::newRow("sharp s is not SS") << QStringLiteral("STRASSE") << QStringLiteral("ß") << qsizetype(0) << false << true << qsizetype(-1);
        // The Kelvin sign sits at index 3 and matches a lower-case k when case is ignored.
        QTest::newRow("Kelvin sign folds to k") << QStringLiteral("ok \u212A!") << QStringLiteral("k!") << qsizetype(0) << false << true << qsizetype(3);
        QTest::newRow("accented capitals") << QStringLiteral("x ÉCOLE") << QStringLiteral("école") << qsizetype(0) << false << true << qsizetype(2);
        // The emoji takes two UTF-16 units (1 and 2), so y is at 3.
        QTest::newRow("after a surrogate pair") << QStringLiteral("x\U0001F600y") << QStringLiteral("Y") << qsizetype(0) << false << true << qsizetype(3);
        // The capital takes two units after the a. It must match its small form as a whole code
        // point, giving 1.
        QTest::newRow("Deseret letters fold") << QStringLiteral("a\U00010400") << QStringLiteral("\U00010428") << qsizetype(0) << false << true << qsizetype(1);
        QTest::newRow("needle longer than text") << QStringLiteral("ab") << QStringLiteral("abc") << qsizetype(0) << false << true << qsizetype(-1);
        // An empty needle yields -1 rather than a match at the base.
        QTest::newRow("empty needle finds nothing") << QStringLiteral("ab") << QString() << qsizetype(0) << true << true << qsizetype(-1);
        // Line breaks are matched literally: a, \r and \n take 0 to 2, so B\nC starts at 3.
        QTest::newRow("line breaks inside the needle") << QStringLiteral("a\r\nb\nc") << QStringLiteral("B\nC") << qsizetype(0) << false << true << qsizetype(3);
    }
    void finds()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(qsizetype, base);
        QFETCH(bool, matchCase);
        QFETCH(bool, down);
        QFETCH(qsizetype, hit);

        QCOMPARE(findInText(text, needle, base, matchCase, down), hit);

        // The same search over UTF-8: the bound in bytes, the hit turned back into characters.
        const QByteArray utf8 = text.toUtf8();
        // Returns the UTF-8 length of the first chars characters, clamped to the text. In straße
        // ab, 7 characters take 8 bytes because ß needs two.
        auto bytesBefore = [&text](qsizetype chars) {
            return QStringView(text).left(qBound<qsizetype>(0, chars, text.size())).toUtf8().size();
        };
        // A down base past the end becomes a byte bound past the end. An up base becomes the byte
        // offset of base-2, the last start the QString search allows, or -1 when base-2 is below
        // zero.
        qsizetype bound;
        if (down)
            bound = base > text.size() ? utf8.size() + 1 : bytesBefore(base);
        else
            bound = base - 2 < 0 ? -1 : bytesBefore(base - 2);
        // The result carries a byte start and a byte length. The length matters because a folded
        // match can differ in bytes from the needle, as the three-byte Kelvin sign against a
        // one-byte k.
        const Utf8Hit byteHit = findInUtf8(utf8, needle, bound, matchCase, down);
        if (hit < 0) {
            QCOMPARE(byteHit.start, qsizetype(-1));
        } else {
            // Decoding the bytes before the hit counts the characters in front of it. That count
            // must equal the character hit.
            const QString before = QString::fromUtf8(utf8.left(byteHit.start));
            const QString found = QString::fromUtf8(utf8.mid(byteHit.start, byteHit.bytes));
            QCOMPARE(before.size(), hit);
            // The matched span must have the needle's length in characters and equal it under the
            // same case rule.
            QCOMPARE(found.size(), needle.size());
            QCOMPARE(found.compare(needle, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive), 0);
        }
    }
};

// The search needs no widgets, so this runs under a core application.
QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
