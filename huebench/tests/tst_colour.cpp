/*
 * Table-driven tests of the colour helpers: HexIt on a packed integer and on a stored text,
 * colourFromStore, roundHalfEven, and parseComponentText, which sorts a typed colour component
 * into a status and a rounded value. The rows pin the byte order of packed colours, the strict
 * form a stored colour text must have, and the looser form a typed component may take. hexItText
 * also ties HexIt and colourFromStore together, so the two must accept the same texts.
 */
#include "colour.h"

#include <QTest>

using namespace huebench;

class TestColour : public QObject
{
    Q_OBJECT
private slots:
    // Red is the low byte, so the hex text reverses the byte order, as with 0x0A0B0C giving
    // #0C0B0A. Each component is padded to two digits, so 1 gives #010000 and not #100000.
    void hexItNumber_data()
    {
        QTest::addColumn<qint64>("colour");
        QTest::addColumn<QString>("expected");
        QTest::newRow("black") << qint64(0) << "#000000";
        QTest::newRow("red is the low byte") << qint64(255) << "#FF0000";
        QTest::newRow("green") << qint64(65280) << "#00FF00";
        QTest::newRow("blue is the high byte") << qint64(16711680) << "#0000FF";
        QTest::newRow("white") << qint64(16777215) << "#FFFFFF";
        QTest::newRow("visited default") << qint64(12583104) << "#C000C0";
        QTest::newRow("each component padded") << qint64(1) << "#010000";
        QTest::newRow("padding in the middle") << qint64(0x0A0B0C) << "#0C0B0A";
    }
    void hexItNumber()
    {
        QFETCH(qint64, colour);
        QFETCH(QString, expected);
        QCOMPARE(HexIt(colour), expected);
    }

    // A stored colour is taken only as plain ASCII decimal digits with a value from 0 to 16777215.
    // Leading zeros pass, as with "00255" giving #FF0000. A sign, a blank, a point, a hex prefix,
    // a word, non-ASCII digits, 16777216 and anything that overflows all give the empty text.
    void hexItText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blue as stored") << "16711680" << "#0000FF";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one") << "1" << "#010000";
        QTest::newRow("leading zeros") << "00255" << "#FF0000";
        QTest::newRow("above white") << "16777216" << "";
        QTest::newRow("huge") << "99999999999999999999" << "";
        QTest::newRow("negative") << "-1" << "";
        QTest::newRow("plus sign") << "+5" << "";
        QTest::newRow("blank around") << " 5" << "";
        QTest::newRow("fraction") << "5.5" << "";
        QTest::newRow("hex") << "0xFF" << "";
        QTest::newRow("word") << "blue" << "";
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << "";
    }
    void hexItText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(HexIt(text), expected);
        // colourFromStore has a value exactly when HexIt gives a non-empty text, so each row
        // checks both parsers together.
        QCOMPARE(colourFromStore(text).has_value(), !expected.isEmpty());
    }

    // Only exact halves go to the nearest even whole number, as with 127.5 to 128, 76.5 to 76 and
    // -2.5 to -2; other fractions round to the nearest, as with 10.49 to 10.
    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("127.5 up to even") << 127.5 << 128.0;
        QTest::newRow("76.5 down to even") << 76.5 << 76.0;
        QTest::newRow("0.5 to zero") << 0.5 << 0.0;
        QTest::newRow("1.5 to two") << 1.5 << 2.0;
        QTest::newRow("below half") << 10.49 << 10.0;
        QTest::newRow("above half") << 10.51 << 11.0;
        QTest::newRow("whole") << 42.0 << 42.0;
        QTest::newRow("negative half") << -2.5 << -2.0;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(roundHalfEven(value), expected);
    }

    // Empty is kept for the empty text alone, since blanks only are NotNumber. A Number may have
    // surrounding blanks, one sign and a point with digits on either side, as in ".5" and "7.". An
    // exponent, nan, inf, hex, a comma, an inner blank, two signs and non-ASCII digits are
    // NotNumber.
    void componentText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rounded");
        // The statuses are stored as int because the status column is declared as int.
        const int empty = ComponentText::Empty, nan = ComponentText::NotNumber,
                  range = ComponentText::OutOfRange, ok = ComponentText::Number;
        QTest::newRow("empty") << "" << empty << 0;
        QTest::newRow("digits") << "30" << ok << 30;
        QTest::newRow("zero") << "0" << ok << 0;
        QTest::newRow("top") << "255" << ok << 255;
        QTest::newRow("fraction rounds half to even") << "12.5" << ok << 12;
        QTest::newRow("fraction rounds up") << "12.6" << ok << 13;
        QTest::newRow("leading point") << ".5" << ok << 0;
        QTest::newRow("trailing point") << "7." << ok << 7;
        QTest::newRow("blanks around") << " 42 " << ok << 42;
        QTest::newRow("plus sign") << "+9" << ok << 9;
        QTest::newRow("minus zero") << "-0" << ok << 0;
        QTest::newRow("above range") << "300" << range << 0;
        // The range is checked on the parsed value before rounding. So 255.4 is OutOfRange
        // although it would round to 255, and -0.4 is OutOfRange although it would round to 0,
        // while "-0" is the Number 0.
        QTest::newRow("range checked before rounding") << "255.4" << range << 0;
        QTest::newRow("small negative checked before rounding") << "-0.4" << range << 0;
        QTest::newRow("negative") << "-5" << range << 0;
        QTest::newRow("letter") << "a" << nan << 0;
        QTest::newRow("digits then letter") << "1a" << nan << 0;
        QTest::newRow("blanks only") << "  " << nan << 0;
        QTest::newRow("sign only") << "-" << nan << 0;
        QTest::newRow("point only") << "." << nan << 0;
        QTest::newRow("nan") << "nan" << nan << 0;
        QTest::newRow("inf") << "inf" << nan << 0;
        QTest::newRow("exponent") << "1e2" << nan << 0;
        QTest::newRow("hex") << "0x1" << nan << 0;
        QTest::newRow("comma fraction") << "1,5" << nan << 0;
        QTest::newRow("blank inside") << "1 2" << nan << 0;
        QTest::newRow("two signs") << "+-1" << nan << 0;
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0663") << nan << 0;
    }
    void componentText()
    {
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(int, rounded);
        const ComponentText parsed = parseComponentText(text);
        QCOMPARE(int(parsed.status), status);
        // rounded is compared only for Number rows; the 0 given in the other rows is never
        // checked.
        if (status == ComponentText::Number)
            QCOMPARE(parsed.rounded, rounded);
    }
};

QTEST_GUILESS_MAIN(TestColour)
#include "tst_colour.moc"
