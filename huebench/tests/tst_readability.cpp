#include "colour.h"
#include "readability.h"
#include "readabilityreport.h"

#include <QTest>

using namespace huebench;

namespace {

// Skips the leading '#' and reads the rest as hexadecimal, then splits it into red, green and blue
// bytes for colourNumber. For example, "#0000FF" reads as 255, giving red 0, green 0 and blue 255.
// Text that does not parse makes toInt return 0, which gives black.
int colourFromText(const QString &text)
{
    const int rgb = text.mid(1).toInt(nullptr, 16);
    // Shifting right by 16 keeps the top byte. Shifting by 8 and masking with 255 keeps the middle
    // byte, and masking alone keeps the low byte.
    return colourNumber(rgb >> 16, (rgb >> 8) & 255, rgb & 255);
}

} // namespace

class TestReadability : public QObject
{
    Q_OBJECT
private slots:
    void contrast_data()
    {
        QTest::addColumn<QString>("fore");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<bool>("aa");
        QTest::addColumn<bool>("aaa");
        QTest::addColumn<bool>("aaLarge");
        QTest::addColumn<bool>("aaaLarge");
        // Each row gives the expected ratio text and the marks in the order AA, AAA, large AA,
        // large AAA.
        QTest::newRow("black on silver") << "#000000" << "#C0C0C0" << "11.54:1" << true << true << true << true;
        QTest::newRow("blue on silver") << "#0000FF" << "#C0C0C0" << "4.72:1" << true << false << true << true;
        QTest::newRow("purple on silver fails all") << "#C000C0" << "#C0C0C0" << "2.88:1" << false << false
                                                    << false << false;
        QTest::newRow("white on black") << "#FFFFFF" << "#000000" << "21.00:1" << true << true << true << true;
        QTest::newRow("same colour") << "#123456" << "#123456" << "1.00:1" << false << false << false << false;
        // A ratio of 4.478 has to show as "4.47", so ratioText must drop digits rather than round.
        // It is under 4.5, so it fails AA, but at 3 or more it passes large AA.
        QTest::newRow("4.478 is cut, not rounded") << "#777777" << "#FFFFFF" << "4.47:1" << false << false
                                                   << true << false;
        QTest::newRow("4.54 passes AA") << "#767676" << "#FFFFFF" << "4.54:1" << true << false << true << true;
        QTest::newRow("7.0047 passes AAA") << "#595959" << "#FFFFFF" << "7.00:1" << true << true << true << true;
        QTest::newRow("3.03 passes large AA only") << "#949494" << "#FFFFFF" << "3.03:1" << false << false
                                                   << true << false;
        QTest::newRow("red channel only") << "#FF0000" << "#000000" << "5.25:1" << true << false << true << true;
    }
    void contrast()
    {
        QFETCH(QString, fore);
        QFETCH(QString, back);
        QFETCH(QString, ratio);
        QFETCH(bool, aa);
        QFETCH(bool, aaa);
        QFETCH(bool, aaLarge);
        QFETCH(bool, aaaLarge);
        const double r = contrastRatio(colourFromText(fore), colourFromText(back));
        QCOMPARE(ratioText(r), ratio);
        // Swapping the two colours must give the same ratio, so the order of arguments to
        // contrastRatio does not matter.
        QCOMPARE(contrastRatio(colourFromText(back), colourFromText(fore)), r);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(contrastMarks(r), (ContrastMarks{aa, aaa, aaLarge, aaaLarge}));
    }

    void marksAtTheThresholds_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("aa");
        QTest::addColumn<bool>("aaa");
        QTest::addColumn<bool>("aaLarge");
        // The rows sit 0.001 either side of each threshold (3, 4.5 and 7), pinning each test to
        // "at least" rather than "greater than".
        QTest::newRow("just under 3") << 2.999 << false << false << false;
        QTest::newRow("3") << 3.0 << false << false << true;
        QTest::newRow("just under 4.5") << 4.499 << false << false << true;
        QTest::newRow("4.5") << 4.5 << true << false << true;
        QTest::newRow("just under 7") << 6.999 << true << false << true;
        QTest::newRow("7") << 7.0 << true << true << true;
    }
    void marksAtTheThresholds()
    {
        QFETCH(double, ratio);
        QFETCH(bool, aa);
        QFETCH(bool, aaa);
        QFETCH(bool, aaLarge);
        // Large text needs for AAA what normal text needs for AA.
        QCOMPARE(contrastMarks(ratio), (ContrastMarks{aa, aaa, aaLarge, aa}));
        // Checks truncation: 4.499 formatted to three places is "4.499", so ratioText must also
        // begin "4.49" and not "4.50".
        QCOMPARE(ratioText(ratio).left(4), QString::number(ratio, 'f', 3).left(4));
    }

    // Expected values worked out from the published matrices: sRGB to linear light, the
    // matrix, clamped, back to sRGB and rounded.
    void vision_data()
    {
        // The Vision value is stored as an int in the table and cast back in vision().
        QTest::addColumn<int>("vision");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("seen");
        const int protan = int(Vision::Protanopia), deutan = int(Vision::Deuteranopia),
                  tritan = int(Vision::Tritanopia), greys = int(Vision::Greys);
        QTest::newRow("red, protanopia") << protan << "#FF0000" << "#6D5F00";
        QTest::newRow("red, deuteranopia") << deutan << "#FF0000" << "#A39000";
        QTest::newRow("red, tritanopia") << tritan << "#FF0000" << "#FF000F";
        QTest::newRow("red, greys") << greys << "#FF0000" << "#7F7F7F";
        QTest::newRow("blue, protanopia") << protan << "#0000FF" << "#0059FF";
        QTest::newRow("blue, greys") << greys << "#0000FF" << "#4C4C4C";
        QTest::newRow("green, tritanopia, clamped") << tritan << "#00FF00" << "#00F7D9";
        QTest::newRow("purple, deuteranopia") << deutan << "#C000C0" << "#4D73BC";
        QTest::newRow("purple, tritanopia") << tritan << "#C000C0" << "#C63670";
        // A neutral grey must come back unchanged under each simulation these rows cover.
        QTest::newRow("grey stays grey, protanopia") << protan << "#C0C0C0" << "#C0C0C0";
        QTest::newRow("grey stays grey, tritanopia") << tritan << "#C0C0C0" << "#C0C0C0";
        QTest::newRow("white stays white, deuteranopia") << deutan << "#FFFFFF" << "#FFFFFF";
    }
    void vision()
    {
        QFETCH(int, vision);
        QFETCH(QString, colour);
        QFETCH(QString, seen);
        // The simulated colour is made into text by HexIt and compared with the expected "#RRGGBB"
        // string, so a mismatch shows as readable hex.
        QCOMPARE(HexIt(qint64(seenWith(Vision(vision), colourFromText(colour)))), seen);
    }

    // The one line on top names what fails AA, then the links told from the text by colour
    // alone that fail 3:1; only when nothing does, what fails AAA.
    void verdict_data()
    {
        QTest::addColumn<QStringList>("colours"); // background, text, link, visited, active; "" unset
        QTest::addColumn<bool>("underlined");     // link and visited samples
        QTest::addColumn<QString>("verdict");
        // Order of entries: background, text, link, visited, active, matching the kind index used
        // in verdict().
        const QStringList defaults{"#C0C0C0", "#000000", "#0000FF", "#C000C0", "#FF00FF"};
        QTest::newRow("defaults, links underlined") << defaults << true << "\u2717 Visited and Active fail AA";
        QTest::newRow("defaults, links plain: blue is too near black")
            << defaults << false << "\u2717 Visited and Active fail AA; Link fails 3:1 against Text";
        // With every entry empty, the loop leaves all kinds unset, and the verdict must equal the
        // defaults row's one.
        QTest::newRow("unset kinds count as their stand-ins")
            << QStringList{"", "", "", "", ""} << false
            << "\u2717 Visited and Active fail AA; Link fails 3:1 against Text";
        QTest::newRow("one fails") << QStringList{"#C0C0C0", "#FFFFFF", "#000000", "#000000", "#000000"}
                                   << true << "\u2717 Text fails AA";
        QTest::newRow("three fail") << QStringList{"#000000", "#FFFFFF", "#0000FF", "#800080", "#800000"}
                                    << true << "\u2717 Link, Visited and Active fail AA";
        QTest::newRow("both links too near the text")
            << QStringList{"#FFFFFF", "#000000", "#0000FF", "#551A8B", "#000000"} << false
            << "\u2717 Link and Visited fail 3:1 against Text";
        QTest::newRow("AA for all, AAA not for visited")
            << QStringList{"#FFFFFF", "#000000", "#0000FF", "#767676", "#000000"} << true
            << "\u2713 All pass AA; Visited fails AAA";
        QTest::newRow("everything AAA") << QStringList{"#FFFFFF", "#000000", "#000080", "#000080", "#000000"}
                                        << true << "\u2713 All pass AAA";
    }
    void verdict()
    {
        QFETCH(QStringList, colours);
        QFETCH(bool, underlined);
        QFETCH(QString, verdict);
        Scheme scheme;
        // The list is indexed by kind, so each row needs at least kKindCount entries. Empty
        // entries leave that kind of the default-constructed Scheme untouched.
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (!colours[kind].isEmpty())
                scheme.colours[size_t(kind)] = colourFromText(colours[kind]);
        }
        // The flags follow kind order, and only link and visited take the row's underlined value.
        const ReadabilityReport report = readabilityReport(scheme, {false, false, underlined, underlined, false});
        QCOMPARE(verdictText(report), verdict);
    }

    // Pairs that must be told apart and come under 3:1 for some viewer. Blue on black stays
    // above 3:1 only for the three simulated deficiencies (blue seen as #0059FF, #003DFB,
    // #006B96), never in greys, which keep luminance.
    void closeKinds_data()
    {
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<bool>("underlined");
        QTest::addColumn<QString>("warning");
        const QStringList defaults{"#C0C0C0", "#000000", "#0000FF", "#C000C0", "#FF00FF"};
        // Plain links add the Text and Link pair, which comes under 3:1 only as set and in greys.
        // Link and Visited stay under 3:1 for every viewer, with or without underlines.
        QTest::newRow("defaults, links plain") << defaults << false
                                               << "\u26A0 Text and Link are under 3:1 apart for As set and "
                                                  "Greys; Link and Visited for every viewer";
        QTest::newRow("defaults, links underlined: only the links") << defaults << true
                                                                    << "\u26A0 Link and Visited are under 3:1 "
                                                                       "apart for every viewer";
        // An empty expected warning means no pair comes under 3:1 for any viewer.
        QTest::newRow("black and white stay apart for everyone")
            << QStringList{"#808080", "#000000", "#FFFFFF", "#000000", "#FFFFFF"} << false << "";
    }
    void closeKinds()
    {
        QFETCH(QStringList, colours);
        QFETCH(bool, underlined);
        QFETCH(QString, warning);
        Scheme scheme;
        for (int kind = 0; kind < kKindCount; ++kind)
            scheme.colours[size_t(kind)] = colourFromText(colours[kind]);
        const ReadabilityReport report = readabilityReport(scheme, {false, false, underlined, underlined, false});
        QCOMPARE(closeKindsWarning(report), warning);
        // Greys keep the contrast as set, within the rounding of the grey.
        QVERIFY(std::abs(seenContrast(report, 4).textLink - seenContrast(report, 0).textLink) < 0.02);
    }

    void standIn()
    {
        // Clearing link (kind 2) makes standInText name the default link colour. Visited (kind 3)
        // is still set, so it gets an empty string.
        Scheme scheme = Scheme::defaults();
        scheme.colours[2].reset();
        QCOMPARE(standInText(scheme, 2), QStringLiteral("unset: #0000FF stands in"));
        QCOMPARE(standInText(scheme, 3), QString());
    }
};

// Runs the tests without a GUI application. The moc include below supplies the meta-object code
// for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestReadability)
#include "tst_readability.moc"
