#include "colour.h"
#include "nearestcolour.h"
#include "readability.h"
#include "readablesuggestion.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace huebench;

namespace {

int colourFromText(const QString &text)
{
    const int rgb = text.mid(1).toInt(nullptr, 16);
    return colourNumber(rgb >> 16, (rgb >> 8) & 255, rgb & 255);
}

double angleBetween(double from, double to)
{
    return std::remainder(to - from, 2 * std::numbers::pi);
}

// The colour of exactly the original hue that was rounded to `found` lies within half a step
// of it in every component, so the hues of the colours one step around `found` enclose it.
bool keepsHueWithinRounding(int original, int found)
{
    const int r = redOf(found), g = greenOf(found), b = blueOf(found);
    if (chromaOf(original) < 1e-4)
        return r == g && g == b;
    const double hue = hueOf(original);
    double below = std::numeric_limits<double>::max(), above = -below;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dg = -1; dg <= 1; ++dg) {
            for (int db = -1; db <= 1; ++db) {
                const int near = colourNumber(std::clamp(r + dr, 0, 255), std::clamp(g + dg, 0, 255),
                                              std::clamp(b + db, 0, 255));
                const double d = angleBetween(hue, hueOf(near));
                below = std::min(below, d);
                above = std::max(above, d);
            }
        }
    }
    return below <= 0 && above >= 0;
}

std::optional<int> firstPassing(const std::vector<int> &path, int background, double ratio)
{
    for (const int colour : path) {
        if (contrastRatio(colour, background) >= ratio)
            return colour;
    }
    return std::nullopt;
}

} // namespace

class TestNearestColour : public QObject
{
    Q_OBJECT
private slots:
    void search_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("way"); // lighter, darker, itself or none
        QTest::newRow("visited on silver, AA") << "#C000C0" << "#C0C0C0" << 4.5 << "darker";
        QTest::newRow("visited on silver, AAA") << "#C000C0" << "#C0C0C0" << 7.0 << "darker";
        QTest::newRow("active on silver, AA") << "#FF00FF" << "#C0C0C0" << 4.5 << "darker";
        QTest::newRow("blue on black, AA: lighter, with less chroma") << "#0000FF" << "#000000" << 4.5
                                                                       << "lighter";
        QTest::newRow("blue on black, AAA") << "#0000FF" << "#000000" << 7.0 << "lighter";
        QTest::newRow("orange on white, AA") << "#FF8800" << "#FFFFFF" << 4.5 << "darker";
        QTest::newRow("dark green on navy, AA") << "#006400" << "#000080" << 4.5 << "lighter";
        QTest::newRow("both ways reach it, lighter nearer") << "#787878" << "#767676" << 4.5 << "lighter";
        QTest::newRow("both ways reach it, darker nearer") << "#6E6E6E" << "#767676" << 4.5 << "darker";
        QTest::newRow("middle grey, AAA: none of the hue") << "#FF0000" << "#777777" << 7.0 << "none";
        QTest::newRow("middle grey, grey text, AAA: none") << "#808080" << "#777777" << 7.0 << "none";
        QTest::newRow("passes already") << "#000000" << "#C0C0C0" << 7.0 << "itself";
    }
    void search()
    {
        QFETCH(QString, colour);
        QFETCH(QString, background);
        QFETCH(double, ratio);
        QFETCH(QString, way);
        const int original = colourFromText(colour);
        const int back = colourFromText(background);
        const std::optional<int> found = nearestReadable(original, back, ratio);
        const std::vector<int> lighter = lightnessPath(original, Towards::Lighter);
        const std::vector<int> darker = lightnessPath(original, Towards::Darker);

        if (way == QLatin1String("none")) {
            QVERIFY(!found);
            QVERIFY(!firstPassing(lighter, back, ratio));
            QVERIFY(!firstPassing(darker, back, ratio));
            return;
        }
        QVERIFY(found);
        QVERIFY2(contrastRatio(*found, back) >= ratio, qPrintable(HexIt(qint64(*found))));
        if (way == QLatin1String("itself")) {
            QCOMPARE(*found, original);
            return;
        }
        QVERIFY(contrastRatio(original, back) < ratio);

        // One 8-bit step back towards the original fails.
        const std::vector<int> &path = way == QLatin1String("lighter") ? lighter : darker;
        const auto at = std::find(path.begin(), path.end(), *found);
        QVERIFY2(at != path.end(), qPrintable(HexIt(qint64(*found))));
        const int nearer = at == path.begin() ? original : *(at - 1);
        QVERIFY2(contrastRatio(nearer, back) < ratio, qPrintable(HexIt(qint64(nearer))));

        // The other way, if it reaches the ratio at all, ends further away.
        const std::vector<int> &other = way == QLatin1String("lighter") ? darker : lighter;
        if (const std::optional<int> alternative = firstPassing(other, back, ratio))
            QVERIFY(perceivedDistance(original, *alternative) >= perceivedDistance(original, *found));

        QVERIFY2(keepsHueWithinRounding(original, *found), qPrintable(HexIt(qint64(*found))));
    }

    // The suggestion for a link meets every check of its level at once: the background, and
    // 3:1 against the text unless the link is underlined. Where none of its hue does, it says
    // whether the text check is what stands in the way and which text colour would make room.
    void suggestion_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("underlined");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("outcome"); // colour, underline, underline or text, none
        QTest::newRow("underlined: the background alone counts")
            << "#C0C0C0" << "#000000" << "#C000C0" << true << 4.5 << "colour";
        QTest::newRow("both checks fail, one colour passes both")
            << "#FFFFFF" << "#777777" << "#FF88FF" << false << 4.5 << "colour";
        QTest::newRow("background passes, the text check moves it")
            << "#FFFFFF" << "#000000" << "#0000FF" << false << 4.5 << "colour";
        QTest::newRow("each alone, never both: underline only")
            << "#C0C0C0" << "#000000" << "#0000FF" << false << 4.5 << "underline";
        QTest::newRow("each alone, never both: a darker text makes room")
            << "#FFFFFF" << "#555555" << "#0000FF" << false << 4.5 << "underline or text";
        QTest::newRow("the background rules the hue out")
            << "#777777" << "#000000" << "#FF0000" << false << 7.0 << "none";
    }
    void suggestion()
    {
        QFETCH(QString, background);
        QFETCH(QString, text);
        QFETCH(QString, link);
        QFETCH(bool, underlined);
        QFETCH(double, ratio);
        QFETCH(QString, outcome);
        Scheme scheme = Scheme::defaults();
        scheme.colours[0] = colourFromText(background);
        scheme.colours[1] = colourFromText(text);
        scheme.colours[2] = colourFromText(link);
        std::array<bool, kKindCount> underline{};
        underline[2] = underlined;
        const ReadabilityReport report = readabilityReport(scheme, underline);
        const int original = *scheme.colours[2];
        const ReadableSuggestion found = suggestReadable(report, 2, ratio);

        // Every colour of the hue, nearest first on each way.
        std::vector<int> hue = lightnessPath(original, Towards::Darker);
        const std::vector<int> lighter = lightnessPath(original, Towards::Lighter);
        hue.insert(hue.end(), lighter.begin(), lighter.end());
        const auto passesAll = [&](int colour) { return meetsEveryCheck(report, 2, colour, ratio); };
        const auto passesBackground = [&](int colour) {
            return contrastRatio(colour, *scheme.colours[0]) >= ratio;
        };

        if (outcome == QLatin1String("colour")) {
            QVERIFY(found.colour);
            QVERIFY2(passesAll(*found.colour), qPrintable(HexIt(qint64(*found.colour))));
            QVERIFY(!passesAll(original));
            // Nothing of the hue that looks nearer passes every check.
            const double distance = perceivedDistance(original, *found.colour);
            for (const int colour : hue) {
                if (perceivedDistance(original, colour) < distance)
                    QVERIFY2(!passesAll(colour), qPrintable(HexIt(qint64(colour))));
            }
            QVERIFY(!found.blockedByText);
            return;
        }
        QVERIFY(!found.colour);
        QVERIFY(std::none_of(hue.begin(), hue.end(), passesAll));
        QCOMPARE(found.blockedByText, outcome != QLatin1String("none"));
        QCOMPARE(std::any_of(hue.begin(), hue.end(), passesBackground), found.blockedByText);
        QCOMPARE(found.roomyText.has_value(), outcome == QLatin1String("underline or text"));
        if (!found.roomyText)
            return;
        // The text colour passes the level itself and leaves room for a link that passes both.
        QVERIFY(contrastRatio(*found.roomyText, *scheme.colours[0]) >= ratio);
        Scheme roomy = scheme;
        roomy.colours[1] = *found.roomyText;
        QVERIFY(suggestReadable(readabilityReport(roomy, underline), 2, ratio).colour);
        // The text's own hue: greys stay grey.
        QCOMPARE(redOf(*found.roomyText), greenOf(*found.roomyText));
        QCOMPARE(greenOf(*found.roomyText), blueOf(*found.roomyText));
    }

    // Each path ends at white or black, moves one 8-bit step at a time, and keeps the hue. (At
    // a corner of sRGB, such as pure blue, the exact hue can leave no colour in between.)
    void pathsRunToWhiteAndBlack()
    {
        for (const int colour : {colourFromText(QStringLiteral("#C000C0")),
                                 colourFromText(QStringLiteral("#2050E0")),
                                 colourFromText(QStringLiteral("#336699")),
                                 colourFromText(QStringLiteral("#FF8800"))}) {
            const std::vector<int> lighter = lightnessPath(colour, Towards::Lighter);
            const std::vector<int> darker = lightnessPath(colour, Towards::Darker);
            QCOMPARE(lighter.back(), 16777215);
            QCOMPARE(darker.back(), 0);
            for (const std::vector<int> *path : {&lighter, &darker}) {
                int previous = colour;
                for (const int next : *path) {
                    QVERIFY(std::abs(redOf(next) - redOf(previous)) <= 1);
                    QVERIFY(std::abs(greenOf(next) - greenOf(previous)) <= 1);
                    QVERIFY(std::abs(blueOf(next) - blueOf(previous)) <= 1);
                    previous = next;
                }
                for (size_t i = 0; i + 1 < path->size(); ++i) {
                    QVERIFY2(keepsHueWithinRounding(colour, (*path)[i]),
                             qPrintable(HexIt(qint64(colour)) + QLatin1String(" -> ")
                                        + HexIt(qint64((*path)[i]))));
                }
            }
            // Luminance only grows on the way up.
            for (size_t i = 1; i < lighter.size(); ++i)
                QVERIFY(relativeLuminance(lighter[i]) >= relativeLuminance(lighter[i - 1]) - 1e-3);
        }
    }
};

QTEST_GUILESS_MAIN(TestNearestColour)
#include "tst_nearestcolour.moc"
