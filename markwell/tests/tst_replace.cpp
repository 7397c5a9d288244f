/*
 * Tests the search-and-replace core and the line-end helpers. All matching works on UTF-8 bytes.
 * Each data-driven case turns a short flag string into a ReplaceQuery and compiles it into a
 * TextPattern. It then checks findAll, plan, findNext or replaced against expected text, counts
 * and byte ranges. The local replaceAll splices findAll's ranges into a new buffer the way Replace
 * All would, so results can be compared as strings. A SearchRun handed to a search carries its
 * outcome out (complete, gave up at a byte, or stopped) and can carry a stop flag and a progress
 * counter in. The last cases check countLineEnds and lineEndName on their own.
 */
#include "core/text/lineends.h"
#include "core/text/replace.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// The text with every match between `from` and `to` replaced, as Replace All leaves it.
QString replaceAll(const QString &text, const ReplaceQuery &query, int *count, qsizetype from = 0, qsizetype to = -1)
{
    // Matching works on UTF-8 bytes, so the QString is converted first, and from and to are byte
    // offsets rather than QChar indexes.
    const QByteArray bytes = text.toUtf8();
    const TextPattern pattern(query);
    // A negative to stands for the end of the text.
    const std::vector<ByteReplacement> found = pattern.findAll(bytes, from, to < 0 ? bytes.size() : to);
    *count = int(found.size());
    QByteArray out;
    qsizetype at = 0;
    // The splice assumes the ranges ascend and do not overlap. Each pass copies the untouched
    // bytes from the end of the previous match up to this one, then appends the replacement.
    for (const ByteReplacement &r : found) {
        out += bytes.sliced(at, r.from - at);
        out += r.text;
        at = r.to;
    }
    // The tail after the last match, or the whole text when nothing was found.
    out += bytes.sliced(at);
    return QString::fromUtf8(out);
}

// Flag letters may come in any order, and any other character is ignored; for example "xw" gives a
// case-insensitive whole-word regular expression.
ReplaceQuery query(const QString &find, const QString &replace, const QString &flags)
{
    return ReplaceQuery{find, replace, flags.contains(QLatin1Char('c')), flags.contains(QLatin1Char('w')),
                        flags.contains(QLatin1Char('x'))};
}

} // namespace

// Each slot ending in _data fills a table, and QtTest runs the slot of the same name once per row
// of it.
class TestReplace : public QObject
{
    Q_OBJECT
private slots:
    // flags: c Match case, w Whole word, x Regular expression.
    void replacesEveryMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");

        QTest::newRow("without case") << "Cat cat CAT" << "cat" << "dog" << "" << "dog dog dog" << 3;
        QTest::newRow("match case") << "Cat cat CAT" << "cat" << "dog" << "c" << "Cat dog CAT" << 1;
        QTest::newRow("letters beyond ASCII fold") << "\u00C9COLE \u00E9cole" << "\u00E9cole" << "x" << "" << "x x" << 2;
        // After the first aa the search resumes at byte 2, not byte 1, so aaaa gives two matches
        // and not three.
        QTest::newRow("matches never overlap") << "aaaa" << "aa" << "b" << "" << "bb" << 2;
        // The replacement is not searched again, so one a becomes aa and the count stays 1.
        QTest::newRow("replacement holding the find text") << "ab" << "a" << "aa" << "" << "aab" << 1;
        // Only the first and last cat stand alone. Letters touch the match in concat and cats, and
        // in cat_ an underscore counts as part of the word.
        QTest::newRow("whole word: inside words and beside _ are not")
            << "cat concat cat_ cats cat." << "cat" << "X" << "w" << "X concat cat_ cats X." << 2;
        QTest::newRow("whole word: accented letters are letters") << "\u00E9cat cat" << "cat" << "X" << "w" << "\u00E9cat X" << 1;
        // The candidate at byte 1 is refused because b comes before it. The search then accepts
        // the overlapping a-a at byte 3, so a refused match hides nothing.
        QTest::newRow("whole word: a match overlapping a refused one") << "ba-a-a" << "a-a" << "X" << "w" << "ba-X" << 1;
        QTest::newRow("regex: groups") << "ann@home bob@work" << "(\\w+)@(\\w+)" << "\\2:\\1" << "x" << "home:ann work:bob" << 2;
        // The C++ literal holds the escapes for a backslash, a tab and a newline, then an unknown
        // escape before q. The first three are translated, while the unknown one is kept as
        // written.
        QTest::newRow("regex: escapes in the replacement")
            << "a,b" << "," << "\\\\\\t\\n\\q" << "x" << "a\\\t\n\\qb" << 1;
        // Group 1 took no part in the match, so its reference inserts nothing and the brackets
        // stay empty.
        QTest::newRow("regex: unmatched group is empty") << "ab" << "(x)?b" << "[\\1]" << "x" << "a[]" << 1;
        QTest::newRow("regex: without case") << "ABC" << "b" << "-" << "x" << "A-C" << 1;
        // Two matches, not three: the empty place after the final CR LF gets no line-start match.
        QTest::newRow("regex: ^ at every line start, CR LF") << "a\r\nb\r\n" << "^" << "> " << "x" << "> a\r\n> b\r\n" << 2;
        // One match before each of the three kinds of line end and one at the end of the text, 4
        // in all.
        QTest::newRow("regex: $ before CR LF, LF and CR") << "a\r\nb\nc\rd" << "$" << ";" << "x" << "a;\r\nb;\nc;\rd;" << 4;
        QTest::newRow("regex: the dot stops at CR") << "a\rb" << "a.b" << "X" << "x" << "a\rb" << 0;
        // Empty matches at bytes 0, 1, 2 and 3. After each one the search steps a character on
        // instead of finding the same empty match again.
        QTest::newRow("regex: empty matches move on") << "abc" << "x*" << "-" << "x" << "-a-b-c-" << 4;
        // The matches are empty at 0, x at 1, empty at 2 right after the x, and empty at 3. So the
        // byte after a non-empty match may still start an empty one.
        QTest::newRow("regex: empty and non-empty matches") << "axb" << "x*" << "-" << "x" << "-a--b-" << 4;
        // Empty matches at 0, 1, 3 and 4; byte 2, between the CR and the LF, is never a match
        // position.
        QTest::newRow("regex: nothing between CR and LF") << "a\r\nb" << "x*" << "-" << "x" << "-a-\r\n-b-" << 4;
        QTest::newRow("regex: whole word") << "cat concat cats" << "cats?" << "X" << "xw" << "X concat X" << 2;
        // The emoji is four UTF-8 bytes and two UTF-16 units, and é is two bytes and one unit.
        // Byte and character offsets therefore drift apart, yet each replacement must land on an
        // x.
        QTest::newRow("regex: positions after surrogate pairs")
            << "\U0001F600x\u00E9x" << "x" << "yy" << "x" << "\U0001F600yy\u00E9yy" << 2;
        // \w counts é as a word character, so été is one word.
        QTest::newRow("regex: \\w knows accented letters") << "\u00E9t\u00E9 x" << "\\w+" << "W" << "x" << "W W" << 2;
        QTest::newRow("nothing found") << "abc" << "z" << "y" << "" << "abc" << 0;
        // The test expects an empty pattern to match nowhere, rather than at every position.
        QTest::newRow("empty find text finds nothing") << "abc" << "" << "y" << "x" << "abc" << 0;
    }
    void replacesEveryMatch()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QString, flags);
        QFETCH(QString, expected);
        QFETCH(int, count);
        int replaced = -1;
        QCOMPARE(replaceAll(text, query(find, replace, flags), &replaced), expected);
        QCOMPARE(replaced, count);
    }

    void staysWithinItsRange_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::newRow("plain") << "";
        QTest::newRow("regex") << "x";
    }
    void staysWithinItsRange()
    {
        QFETCH(QString, flags);
        // The range 4 to 11 is a byte range, as in replaceAll.
        int replaced = 0;
        // Bytes 4 to 11: "aa|aa|a" — the first and last pairs lie partly outside.
        QCOMPARE(replaceAll(QStringLiteral("aaa|aa|aa|aaa"), query(QStringLiteral("aa"), QStringLiteral("b"), flags),
                            &replaced, 4, 11),
                 QStringLiteral("aaa|b|b|aaa"));
        // Only the pairs at bytes 4 and 7 lie wholly in the range; the a at byte 10 has its
        // partner at byte 11, past the end.
        QCOMPARE(replaced, 2);
    }

    void regexErrorSaysWhereAndWhy_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<qsizetype>("offset");
        // Offset 3 is just past the end of a(b, where the closing parenthesis was due; the next
        // two rows point at the stray ) and the leading *.
        QTest::newRow("missing closing parenthesis") << "a(b" << false << qsizetype(3);
        QTest::newRow("unmatched closing parenthesis") << "ab)" << false << qsizetype(2);
        // The words around a whole-word pattern would balance it.
        QTest::newRow("balanced only by the whole-word frame") << "a)(b" << true << qsizetype(1);
        QTest::newRow("nothing to repeat") << "*a" << false << qsizetype(0);
    }
    void regexErrorSaysWhereAndWhy()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, wholeWord);
        QFETCH(qsizetype, offset);
        // The regex flag is on and case is off; whole word then comes from the row.
        ReplaceQuery q = query(pattern, QStringLiteral("x"), QStringLiteral("x"));
        q.wholeWord = wholeWord;
        const TextPattern p(q);
        QVERIFY(p.error());
        QVERIFY(!p.isUsable());
        QVERIFY(!p.error()->message.isEmpty());
        QCOMPARE(p.error()->offset, offset);
        // An unusable pattern finds nothing, even in text that holds the find text literally.
        QVERIFY(p.findAll(QByteArrayView("a(b)"), 0, 4).empty());
    }

    // Where the engine gives up on a match, the search says so and where, and keeps only what
    // it found before; an expression that is merely large still goes through.
    void engineLimitsAreReported_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("found");
        QTest::addColumn<qsizetype>("gaveUpLine"); // 0: the search went through
        QTest::newRow("nested repetition, a line that does not end in a") << QByteArray("aaa\n" + QByteArray(30, 'a') + "b\naaa")
                                                                        << "(a+)+$" << 1 << qsizetype(2);
        QTest::newRow("nested repetition, on the third of CR LF lines")
            << QByteArray("b\r\naaa\r\n" + QByteArray(30, 'a') + "b\r\naaa") << "(a+)+$" << 1 << qsizetype(3);
        // Twelve a's stay within the engine's limits, so both aaa lines match and the run
        // completes.
        QTest::newRow("nested repetition, short enough lines") << QByteArray("aaa\n" + QByteArray(12, 'a') + "b\naaa")
                                                               << "(a+)+$" << 2 << qsizetype(0);
        QByteArray element = "<div>";
        for (int i = 0; i < 3000; ++i)
            element += "<p>line " + QByteArray::number(i) + "</p>\n";
        // Guards the row name: 3000 short paragraphs put the first element over 33 KB.
        QVERIFY(element.size() > 33000);
        QTest::newRow("lazy alternation over a 33 KB element, then a small one")
            << QByteArray(element + "</div>\n<div>b</div>\n") << "<div>(.|\\n)*?</div>" << 2 << qsizetype(0);
        // A single long match with a repeated group must go through rather than be reported as a
        // give-up.
        QTest::newRow("repeated group over a 100,000-character line")
            << QByteArray("x\n" + QByteArray(100000, 'a') + "\n") << "^(?:a)+$" << 1 << qsizetype(0);
    }
    void engineLimitsAreReported()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, pattern);
        QFETCH(int, found);
        QFETCH(qsizetype, gaveUpLine);
        const TextPattern p(query(pattern, QStringLiteral("X"), QStringLiteral("x")));
        QVERIFY(p.isUsable());
        SearchRun run;
        // The SearchRun passed by pointer receives how the search ended and, on a give-up, the
        // byte where it happened.
        const std::vector<ByteReplacement> all = p.findAll(text, 0, text.size(), &run);
        QCOMPARE(int(all.size()), found);
        QCOMPARE(run.end, gaveUpLine ? SearchEnd::GaveUp : SearchEnd::Complete);
        // lineOfByte turns that byte offset into a line number counted from 1, as the table's 2
        // and 3 are.
        if (gaveUpLine)
            QCOMPARE(lineOfByte(text, run.gaveUpAt), gaveUpLine);
        // Every way of searching tells the same.
        SearchRun planned;
        // 100 is the most changed ranges the plan may keep; matches counts every match either way.
        const ReplacePlan plan = p.plan(text, 0, text.size(), 100, &planned);
        QCOMPARE(planned.end, run.end);
        QCOMPARE(plan.matches, qsizetype(found));
        SearchRun next;
        // The search goes on from the end of the last match. Where the run completed nothing is
        // left; where it gave up, the same line stops findNext too. Either way no hit comes back.
        const auto first = p.findNext(text, all.empty() ? 0 : all.back().to, text.size(), false, &next);
        QCOMPARE(next.end, run.end);
        QCOMPARE(first.has_value(), false);
    }

    // A stop asked for from another thread ends even a search that would take a minute.
    void stopsWhenAsked_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("whileRunning");
        QTest::newRow("regular expression, while it runs") << "(a+)+$" << "x" << true;
        QTest::newRow("regular expression, before it starts") << "(a+)+$" << "x" << false;
        // A plain b would match every line of the text below, so zero matches shows the stop was
        // seen before the first one.
        QTest::newRow("plain, before it starts") << "b" << "" << false;
    }
    void stopsWhenAsked()
    {
        QFETCH(QString, find);
        QFETCH(QString, flags);
        QFETCH(bool, whileRunning);
        QByteArray text;
        // 3000 lines, each of twenty a's, a b and an LF, make 22 bytes a line and 66,000 bytes in
        // all. No line ends in a, so the nested pattern backtracks hard on every line.
        for (int i = 0; i < 3000; ++i)
            text += QByteArray(20, 'a') + "b\n";
        const TextPattern p(query(find, QStringLiteral("X"), flags));
        // When the stop is wanted before the start, the flag is already set as the search begins.
        std::atomic_bool stop{!whileRunning};
        std::atomic<qsizetype> reached{0};
        SearchRun run;
        run.stop = &stop;
        run.reached = &reached;
        // Asked once the search has passed a few lines.
        std::thread asker([&] {
            // 5 * 22 is five lines of progress. Without whileRunning the loop is skipped, and the
            // store only repeats a flag that is already set.
            while (whileRunning && reached.load() < 5 * 22)
                std::this_thread::yield();
            stop.store(true);
        });
        // The plan runs on this thread, reading stop and writing reached as it goes, while the
        // asker thread watches reached.
        const ReplacePlan plan = p.plan(text, 0, text.size(), 10, &run);
        asker.join();
        QCOMPARE(run.end, SearchEnd::Stopped);
        // Under half of the 66,000 bytes were passed, so the stop cut the search short.
        QVERIFY(reached.load() < text.size() / 2);
        QCOMPARE(plan.matches, qsizetype(0));
    }

    // Counted before changing anything: matches that are their own replacement are none.
    void plansOnlyChanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<qsizetype>("matches");
        QTest::addColumn<qsizetype>("changes");
        QTest::addColumn<QString>("result");
        // Seven empty matches, one at each of bytes 0 to 6, all replaced by nothing, so there are
        // no changes.
        QTest::newRow("empty matches by nothing") << "MYWORK" << "x*" << "" << "x" << qsizetype(7) << qsizetype(0) << "MYWORK";
        // Eight matches: empties at 0, 1 and 3 to 7, and the x at 2. Only the x changes anything.
        QTest::newRow("empty matches by nothing, one x") << "MYxWORK" << "x*" << "" << "x" << qsizetype(8) << qsizetype(1)
                                                         << "MYWORK";
        // Without case both words match, but only Cat differs from cat.
        QTest::newRow("a word by itself") << "cat Cat" << "cat" << "cat" << "" << qsizetype(2) << qsizetype(1) << "cat cat";
        QTest::newRow("groups back in place") << "a=1 b=2" << "(\\w)=(\\d)" << "\\1=\\2" << "x" << qsizetype(2)
                                              << qsizetype(0) << "a=1 b=2";
        // resultBytes counts UTF-8 bytes: ten a's, ten b's and ten é's of two bytes each give 40.
        QTest::newRow("every character ten times") << "ab\u00E9" << "." << "\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0" << "x"
                                                   << qsizetype(3) << qsizetype(3)
                                                   << "aaaaaaaaaabbbbbbbbbb" + QString(10, QChar(0xE9));
    }
    void plansOnlyChanges()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QString, flags);
        QFETCH(qsizetype, matches);
        QFETCH(qsizetype, changes);
        QFETCH(QString, result);
        const QByteArray bytes = text.toUtf8();
        const TextPattern p(query(find, replace, flags));
        // 100 is far above any row's number of changes, so every changed range is kept.
        const ReplacePlan plan = p.plan(bytes, 0, bytes.size(), 100);
        QCOMPARE(plan.matches, matches);
        QCOMPARE(plan.changes, changes);
        QCOMPARE(plan.resultBytes, qint64(result.toUtf8().size()));
        QVERIFY(plan.kept());
        QByteArray out;
        qsizetype at = 0;
        for (const ByteReplacement &r : plan.ranges) {
            // Kept ranges hold only real changes: no range's text equals the bytes it covers.
            QVERIFY(bytes.sliced(r.from, r.to - r.from) != r.text);
            out += bytes.sliced(at, r.from - at) + r.text;
            at = r.to;
        }
        QCOMPARE(QString::fromUtf8(out + bytes.sliced(at)), result);
        // Too many to keep: only counted, and the whole range written anew gives the same.
        if (changes > 0) {
            // With a limit one below the number of changes, the plan drops its ranges but still
            // counts the changes and the result size.
            const ReplacePlan counted = p.plan(bytes, 0, bytes.size(), changes - 1);
            QCOMPARE(counted.changes, changes);
            QCOMPARE(counted.resultBytes, plan.resultBytes);
            QVERIFY(!counted.kept());
            qsizetype made = 0;
            // replaced rebuilds the whole range in one pass and reports through made how many
            // matches changed it.
            QCOMPARE(QString::fromUtf8(p.replaced(bytes, 0, bytes.size(), &made)), result);
            QCOMPARE(made, changes);
        }
    }

    void findNextPassesAnEmptyMatchAtItsStart()
    {
        // Lines start at bytes 0 and 3.
        const QByteArray text("ab\ncd");
        const TextPattern lineStart(query(QStringLiteral("^"), QString(), QStringLiteral("x")));
        auto at = [&](qsizetype from, bool skip) {
            const auto hit = lineStart.findNext(text, from, text.size(), skip);
            return hit ? hit->from : -1;
        };
        QCOMPARE(at(0, false), 0);
        // With skip set, the empty match at the start position is passed, so the next one is found
        // at 3.
        QCOMPARE(at(0, true), 3);
        // Nothing follows 3 on the last line.
        QCOMPARE(at(3, true), -1);
        // From the middle of a line, ^ is not there: the text before is seen.
        QCOMPARE(at(1, false), 3);
        // Past a CR LF as one character.
        const QByteArray crlf("a\r\nb");
        const TextPattern anything(query(QStringLiteral("x*"), QString(), QStringLiteral("x")));
        // From byte 1 with skip, the empty match at 1 is passed, and byte 2, between CR and LF, is
        // no position, so the result is 3.
        QCOMPARE(anything.findNext(crlf, 1, crlf.size(), true)->from, 3);
    }

    void countsLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<char>("before");
        QTest::addColumn<char>("after");
        QTest::addColumn<qsizetype>("crlf");
        QTest::addColumn<qsizetype>("lf");
        QTest::addColumn<qsizetype>("cr");
        // The three counts are CR LF pairs, lone LFs and lone CRs. before and after are the bytes
        // just outside the slice, here NUL, which ends no line.
        QTest::newRow("one of each") << QByteArray("a\r\nb\nc\rd") << '\0' << '\0' << qsizetype(1) << qsizetype(1) << qsizetype(1);
        QTest::newRow("LF CR is two") << QByteArray("\n\r") << '\0' << '\0' << qsizetype(0) << qsizetype(1) << qsizetype(1);
        // The first CR stands alone and the second pairs with the LF.
        QTest::newRow("CR CR LF") << QByteArray("\r\r\n") << '\0' << '\0' << qsizetype(1) << qsizetype(0) << qsizetype(1);
        // The CR at the end pairs with the LF given as after, so it counts as one CR LF.
        QTest::newRow("CR at the end, LF after it") << QByteArray("x\r") << '\0' << '\n' << qsizetype(1) << qsizetype(0) << qsizetype(0);
        // The LF at the start completes a pair whose CR is the before byte, and it counts as
        // nothing within this slice.
        QTest::newRow("LF at the start ends a CR before it") << QByteArray("\nx") << '\r' << '\0' << qsizetype(0) << qsizetype(0) << qsizetype(0);
        // A CR pairs only with the byte right after it, so an LF a hundred bytes later is
        // separate.
        QTest::newRow("CR alone, much later a LF") << QByteArray("\r" + QByteArray(100, 'x') + "\n") << '\0' << '\0' << qsizetype(0) << qsizetype(1) << qsizetype(1);
        QTest::newRow("only CRs") << QByteArray("\r\r\r") << '\0' << '\0' << qsizetype(0) << qsizetype(0) << qsizetype(3);
        // The neighbours matter only at the edges: with no line ends inside, the CR before and LF
        // after count for nothing.
        QTest::newRow("none") << QByteArray("abc") << '\r' << '\n' << qsizetype(0) << qsizetype(0) << qsizetype(0);
    }
    void countsLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(char, before);
        QFETCH(char, after);
        QFETCH(qsizetype, crlf);
        QFETCH(qsizetype, lf);
        QFETCH(qsizetype, cr);
        const LineEndCounts counts = countLineEnds(bytes, before, after);
        QCOMPARE(counts.crlf, crlf);
        QCOMPARE(counts.lf, lf);
        QCOMPARE(counts.cr, cr);
    }

    void namesTheLineEnd()
    {
        // The braced counts are crlf, lf and cr, in that order. A single kind names the result
        // whatever the second argument.
        QCOMPARE(lineEndName({2, 0, 0}, QStringLiteral("LF")), QStringLiteral("CR LF"));
        QCOMPARE(lineEndName({0, 3, 0}, QStringLiteral("CR LF")), QStringLiteral("LF"));
        QCOMPARE(lineEndName({0, 0, 1}, QStringLiteral("CR LF")), QStringLiteral("CR"));
        // Two kinds give mixed, even when one is far ahead.
        QCOMPARE(lineEndName({5, 1, 0}, QStringLiteral("CR LF")), QStringLiteral("mixed"));
        // With no line ends at all, the second argument is returned.
        QCOMPARE(lineEndName({}, QStringLiteral("LF")), QStringLiteral("LF"));
    }
};

// Nothing here needs windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReplace)
#include "tst_replace.moc"
