/*
 * Tests the helpers that map between UTF-8 bytes and UTF-16 units. utf16Length must give, from a
 * text's UTF-8 bytes, the count that QString::size gives. utf8Advance walks a count of units
 * forward from the start, and utf8Retreat walks back from the end; each reports both the units and
 * the bytes it passed. Every expectation comes from Qt's own conversion of the same QString, so no
 * byte count is written by hand.
 */
#include "core/text/positions.h"

#include <QtTest>

// Each case is written as a QString; its UTF-8 bytes are what the text control holds.
class TestPositions : public QObject
{
    Q_OBJECT
private slots:
    void length_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ASCII shorter than a word") << QStringLiteral("abc");
        // Carriage return and line feed count one unit each, like any other ASCII byte.
        QTest::newRow("ASCII over several words") << QStringLiteral("<P>0123456789abcdefghij</P>\r\n");
        QTest::newRow("two-byte letters") << QStringLiteral("caf\u00E9 cr\u00E8me");
        QTest::newRow("three-byte quotes") << QStringLiteral("\u201Cquoted\u201D");
        // U+1F600 takes four UTF-8 bytes but two UTF-16 units, so "a😀b😁" is ten bytes and six
        // units.
        QTest::newRow("beyond the BMP counts two") << QStringLiteral("a\U0001F600b\U0001F601");
        QTest::newRow("non-ASCII inside a word") << QStringLiteral("abcdef\u00E9ghijklmnop\U0001F600qrstuvw");
        // Six ASCII bytes plus the two bytes of é make eight bytes, the last two of them
        // non-ASCII.
        QTest::newRow("non-ASCII as the last of eight") << QStringLiteral("abcdef\u00E9");
    }
    void length()
    {
        QFETCH(QString, text);
        QCOMPARE(utf16Length(text.toUtf8()), text.size());
    }

    // Walking forward from the start or back from the end by a count of UTF-16 units.
    void walk_data()
    {
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("units");
        QTest::addColumn<qsizetype>("unitsPassed");

        for (const bool back : {false, true}) {
            const char *way = back ? "back: " : "forward: ";
            auto row = [&](const char *name, const QString &text, qsizetype units, qsizetype passed) {
                QTest::addRow("%s%s", way, name) << back << text << units << passed;
            };
            row("nothing", QStringLiteral("abc"), 0, 0);
            row("into ASCII", QStringLiteral("abcdef"), 4, 4);
            row("a word of ASCII then one more", QStringLiteral("0123456789"), 9, 9);
            row("past a three-byte quote", QStringLiteral("\u201Cq\u201D"), 2, 2);
            row("past a surrogate pair", QStringLiteral("a\U0001F600b"), 3, 3);
            row("the word test stops short of non-ASCII", QStringLiteral("abcdefg\u00E9hijklmno"), 12, 12);
            // "été" is three units in five bytes; asking for ten stops at the end with three units
            // passed.
            row("beyond the end stops there", QStringLiteral("\u00E9t\u00E9"), 10, 3);
            row("CR LF is two", QStringLiteral("a\r\nb"), 3, 3);
        }
        QTest::newRow("forward: past a two-byte letter") << false << QStringLiteral("caf\u00E9!") << qsizetype(4) << qsizetype(4);
        // Two units in "a😀b" would end between the two halves of the pair, so the walk stops after
        // "a", with one unit and one byte passed.
        QTest::newRow("forward: inside a surrogate pair stays before it") << false << QStringLiteral("a\U0001F600b") << qsizetype(2) << qsizetype(1);
        QTest::newRow("back: past a two-byte letter") << true << QStringLiteral("!caf\u00E9") << qsizetype(2) << qsizetype(2);
        // One unit back from the end of "a😀" would split the pair, so the whole pair is passed:
        // two units, four bytes.
        QTest::newRow("back: inside a surrogate pair goes before it") << true << QStringLiteral("a\U0001F600") << qsizetype(1) << qsizetype(2);
    }
    void walk()
    {
        QFETCH(bool, back);
        QFETCH(QString, text);
        QFETCH(qsizetype, units);
        QFETCH(qsizetype, unitsPassed);
        const QByteArray utf8 = text.toUtf8();
        const Utf8Step step = back ? utf8Retreat(utf8, units) : utf8Advance(utf8, units);
        QCOMPARE(step.units, unitsPassed);
        // The bytes passed are exactly those of the characters passed.
        const QString passed = back ? text.right(unitsPassed) : text.left(unitsPassed);
        QCOMPARE(step.bytes, passed.toUtf8().size());
    }
};

QTEST_GUILESS_MAIN(TestPositions)
#include "tst_positions.moc"
