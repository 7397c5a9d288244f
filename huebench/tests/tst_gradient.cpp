/*
 * Tests the gradient builder: gradientSizes, and MakeGradient, which wraps each character of a
 * text in a font tag whose colour steps from the start colour towards the end colour. An outer
 * font tag carries the face, only when asked for, and the size, unless it is "None". Each result
 * also lists per-character records of UTF-16 offset, length and colour. The rows work out the
 * rounding of the steps, the handling of surrogate pairs and the empty and unescaped cases.
 */
#include "gradient.h"

#include <QTest>

using namespace huebench;

namespace {
// Builds the expected tag for one character in the exact form MakeGradient writes, with an
// unquoted colour.
QString el(const char *colour, const QString &ch)
{
    return QLatin1String("<font color=") + QLatin1String(colour) + QLatin1Char('>') + ch
           + QLatin1String("</font>");
}
} // namespace

class TestGradient : public QObject
{
    Q_OBJECT
private slots:
    // 15 entries: "None", then -7 to -1, then +1 to +7, with no zero size.
    void sizes()
    {
        const QStringList sizes = gradientSizes();
        QCOMPARE(sizes.size(), 15);
        QCOMPARE(sizes.first(), QStringLiteral("None"));
        QCOMPARE(sizes[1], QStringLiteral("-7"));
        QCOMPARE(sizes[7], QStringLiteral("-1"));
        QCOMPARE(sizes[8], QStringLiteral("+1"));
        QCOMPARE(sizes.last(), QStringLiteral("+7"));
        QVERIFY(!sizes.contains(QStringLiteral("0")));
    }

    void makeGradient_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("faceFlag");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("expected");

        // Each component steps by (end - start) / number of characters, and the result rounds half
        // to even. For "ab" from red 255 to 0, the second red is 255 - 127.5 = 127.5, which gives
        // 128 (#80). So the last character never reaches the end colour: "abc" from 0 to white
        // gives 0, 85, 170.
        QTest::newRow("red to black, halves to even upwards")
            << "ab" << 255 << 0 << "None" << false << "Arial"
            << el("#FF0000", "a") + el("#800000", "b");
        QTest::newRow("end colour never reached")
            << "abc" << 0 << 16777215 << "None" << false << ""
            << el("#000000", "a") + el("#555555", "b") + el("#AAAAAA", "c");
        // The face comes first, quoted, then the size; the outer tag wraps every character tag.
        QTest::newRow("face and size")
            << "Hi" << 16711680 << 0 << "+2" << true << "Times New Roman"
            << "<font face=\"Times New Roman\" size=\"+2\">" + el("#0000FF", "H")
                   + el("#000080", "i") + "</font>";
        QTest::newRow("size only, blank advances the gradient")
            << "a b" << 0 << 255 << "-1" << false << "Arial"
            << "<font size=\"-1\">" + el("#000000", "a") + el("#550000", " ") + el("#AA0000", "b")
                   + "</font>";
        QTest::newRow("face only, one character has the start colour")
            << "x" << 65280 << 0 << "None" << true << "Nimbus Sans"
            << "<font face=\"Nimbus Sans\">" + el("#00FF00", "x") + "</font>";
        // 153 / 2 = 76.5 rounds down to the even 76, which is #4C.
        QTest::newRow("halves to even downwards")
            << "xy" << 0 << 153 << "None" << false << ""
            << el("#000000", "x") + el("#4C0000", "y");
        QTest::newRow("equal colours")
            << "abc" << 12583104 << 12583104 << "None" << false << ""
            << el("#C000C0", "a") + el("#C000C0", "b") + el("#C000C0", "c");
        // Characters are copied into the tags without HTML escaping.
        QTest::newRow("html characters copied as they are")
            << "<&\">" << 0 << 0 << "None" << false << ""
            << el("#000000", "<") + el("#000000", "&") + el("#000000", "\"") + el("#000000", ">");
        // An empty text gives an empty result, with no outer tag even when face and size are set.
        QTest::newRow("empty text")
            << "" << 0 << 255 << "+3" << true << "Arial" << "";
        // A surrogate pair counts as one character, so three characters step by 255 / 3 = 85.
        QTest::newRow("character outside the BMP stays whole")
            << QString::fromUtf8("a\U0001F600b") << 0 << 255 << "None" << false << ""
            << el("#000000", "a") + el("#550000", QString::fromUtf8("\U0001F600"))
                   + el("#AA0000", "b");
    }
    void makeGradient()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, size);
        QFETCH(bool, faceFlag);
        QFETCH(QString, face);
        QFETCH(QString, expected);
        const Gradient g = MakeGradient(text, start, end, size, faceFlag, face);
        QCOMPARE(g.html, expected);
        // The HTML never holds a line break, so it stays one line when pasted.
        QVERIFY(!g.html.contains(QLatin1Char('\n')));
    }

    // start and length count UTF-16 units, so each emoji has length 2 and the 'a' starts at offset
    // 2.
    void charactersCarryTheirColours()
    {
        const QString text = QString::fromUtf8("\U0001F600a\U0001F601");
        const Gradient g = MakeGradient(text, 16711680, 0, QStringLiteral("None"), false, {});
        QCOMPARE(g.characters.size(), 3);
        QCOMPARE(g.characters[0].start, 0);
        QCOMPARE(g.characters[0].length, 2);
        QCOMPARE(g.characters[1].start, 2);
        QCOMPARE(g.characters[1].length, 1);
        QCOMPARE(g.characters[2].start, 3);
        QCOMPARE(g.characters[2].length, 2);
        // Blue 255 in thirds: 255, 170, 85.
        QCOMPARE(g.characters[0].colour, 255 * 65536);
        QCOMPARE(g.characters[1].colour, 170 * 65536);
        QCOMPARE(g.characters[2].colour, 85 * 65536);
    }

    // A lone high surrogate not followed by a low one counts as a character of its own, and the
    // 'z' after it still gets its own tag.
    void loneSurrogateCountsAsOneCharacter()
    {
        const QString text = QString(QChar(0xD800)) + QLatin1Char('z');
        const Gradient g = MakeGradient(text, 0, 0, QStringLiteral("None"), false, {});
        QCOMPARE(g.characters.size(), 2);
        QVERIFY(g.html.endsWith(el("#000000", "z")));
    }
};

QTEST_GUILESS_MAIN(TestGradient)
#include "tst_gradient.moc"
