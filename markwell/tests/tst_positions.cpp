#include "core/positions.h"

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
        QTest::newRow("ASCII over several words") << QStringLiteral("<P>0123456789abcdefghij</P>\r\n");
        QTest::newRow("two-byte letters") << QStringLiteral("caf\u00E9 cr\u00E8me");
        QTest::newRow("three-byte quotes") << QStringLiteral("\u201Cquoted\u201D");
        QTest::newRow("beyond the BMP counts two") << QStringLiteral("a\U0001F600b\U0001F601");
        QTest::newRow("non-ASCII inside a word") << QStringLiteral("abcdef\u00E9ghijklmnop\U0001F600qrstuvw");
        QTest::newRow("non-ASCII as the last of eight") << QStringLiteral("abcdef\u00E9");
    }
    void length()
    {
        QFETCH(QString, text);
        QCOMPARE(utf16Length(text.toUtf8()), text.size());
    }

    void advance_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("units");
        QTest::addColumn<qsizetype>("unitsPassed");

        QTest::newRow("nothing") << QStringLiteral("abc") << qsizetype(0) << qsizetype(0);
        QTest::newRow("into ASCII") << QStringLiteral("abcdef") << qsizetype(4) << qsizetype(4);
        QTest::newRow("a word of ASCII then one more") << QStringLiteral("0123456789") << qsizetype(9) << qsizetype(9);
        QTest::newRow("past a two-byte letter") << QStringLiteral("caf\u00E9!") << qsizetype(4) << qsizetype(4);
        QTest::newRow("past a three-byte quote") << QStringLiteral("\u201Cq\u201D") << qsizetype(2) << qsizetype(2);
        QTest::newRow("past a surrogate pair") << QStringLiteral("a\U0001F600b") << qsizetype(3) << qsizetype(3);
        QTest::newRow("inside a surrogate pair stays before it") << QStringLiteral("a\U0001F600b") << qsizetype(2) << qsizetype(1);
        QTest::newRow("the word test stops short of non-ASCII") << QStringLiteral("abcdefg\u00E9hijklmno") << qsizetype(12) << qsizetype(12);
        QTest::newRow("beyond the end stops at the end") << QStringLiteral("\u00E9t\u00E9") << qsizetype(10) << qsizetype(3);
        QTest::newRow("CR LF is two") << QStringLiteral("a\r\nb") << qsizetype(3) << qsizetype(3);
    }
    void advance()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, units);
        QFETCH(qsizetype, unitsPassed);
        const QByteArray utf8 = text.toUtf8();
        const Utf8Step step = utf8Advance(utf8, units);
        QCOMPARE(step.units, unitsPassed);
        // The bytes passed are exactly those of the characters passed.
        QCOMPARE(step.bytes, text.left(unitsPassed).toUtf8().size());
    }

    void retreat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("units");
        QTest::addColumn<qsizetype>("unitsPassed");

        QTest::newRow("nothing") << QStringLiteral("abc") << qsizetype(0) << qsizetype(0);
        QTest::newRow("into ASCII") << QStringLiteral("abcdef") << qsizetype(4) << qsizetype(4);
        QTest::newRow("a word of ASCII then one more") << QStringLiteral("0123456789") << qsizetype(9) << qsizetype(9);
        QTest::newRow("back past a two-byte letter") << QStringLiteral("!caf\u00E9") << qsizetype(2) << qsizetype(2);
        QTest::newRow("back past a three-byte quote") << QStringLiteral("\u201Cq\u201D") << qsizetype(2) << qsizetype(2);
        QTest::newRow("back past a surrogate pair") << QStringLiteral("a\U0001F600b") << qsizetype(3) << qsizetype(3);
        QTest::newRow("inside a surrogate pair goes before it") << QStringLiteral("a\U0001F600") << qsizetype(1) << qsizetype(2);
        QTest::newRow("the word test stops short of non-ASCII") << QStringLiteral("abcdefg\u00E9hijklmno") << qsizetype(12) << qsizetype(12);
        QTest::newRow("beyond the start stops at the start") << QStringLiteral("\u00E9t\u00E9") << qsizetype(10) << qsizetype(3);
        QTest::newRow("CR LF is two") << QStringLiteral("a\r\nb") << qsizetype(3) << qsizetype(3);
    }
    void retreat()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, units);
        QFETCH(qsizetype, unitsPassed);
        const QByteArray utf8 = text.toUtf8();
        const Utf8Step step = utf8Retreat(utf8, units);
        QCOMPARE(step.units, unitsPassed);
        // The bytes passed are exactly those of the characters passed.
        QCOMPARE(step.bytes, text.right(unitsPassed).toUtf8().size());
    }
};

QTEST_GUILESS_MAIN(TestPositions)
#include "tst_positions.moc"
