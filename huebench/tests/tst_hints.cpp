/*
 * Table-driven checks that Hint turns a widget place, plus a colour-kind number for the per-kind
 * places, into its status-bar text, and that the About tips text keeps its CRLF line breaks and
 * its blank lines.
 */
#include "hints.h"

#include <QTest>

using namespace huebench;

class TestHints : public QObject
{
    Q_OBJECT
private slots:
    // The kind column matters only for per-kind places: the expected texts show 0 as background, 1
    // as text, 3 as visited and 4 as active. Places that take no kind are given 0. Window and
    // Frame have no hint, so they expect an empty string.
    void hint_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        using P = HintPlace;
        QTest::newRow("window") << int(P::Window) << 0 << "";
        QTest::newRow("frame") << int(P::Frame) << 0 << "";
        QTest::newRow("body tag") << int(P::BodyTag) << 0 << "Displays the HTML body tag.";
        QTest::newRow("preview") << int(P::Preview) << 0 << "Previews the background color.";
        QTest::newRow("rgb option") << int(P::RgbSliders) << 0 << "Selects the RGB Sliders method.";
        QTest::newRow("dialog option") << int(P::ColourDialogBox) << 0
                                       << "Selects the Color Dialog Box method.";
        QTest::newRow("text sample") << int(P::SampleLabel) << 1 << "Previews the text color.";
        QTest::newRow("visited sample") << int(P::SampleLabel) << 3
                                        << "Previews the visited link color.";
        // The copy and reset hints have no closing full stop, and the copy hint is spelt "Copys".
        // These rows pin the exact text, so the sentences must not be tidied.
        QTest::newRow("copy, no full stop") << int(P::CopyButton) << 0
                                            << "Copys the body tag into the clipboard";
        QTest::newRow("reset, no full stop") << int(P::ResetButton) << 0
                                             << "Resets all colors to default";
        QTest::newRow("gradient") << int(P::GradientButton) << 0 << "Enters gradient mode.";
        QTest::newRow("background swatch") << int(P::Swatch) << 0 << "Shows the background color.";
        QTest::newRow("active pick") << int(P::PickButton) << 4 << "Selects the active link color.";
        QTest::newRow("visited text") << int(P::ColourText) << 3
                                      << "Displays the hex code for the visited link color.";
        QTest::newRow("background text") << int(P::ColourText) << 0
                                         << "Displays the hex code for the background color.";
    }
    void hint()
    {
        QFETCH(int, place);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // The place travels through the table as an int and is cast back to HintPlace here, so
        // each row's value must be a valid enumerator.
        QCOMPARE(Hint(HintPlace(place), kind), expected);
    }

    void tipsKeepTheirBlanks()
    {
        // Splitting on CRLF gives 32 pieces. A stray bare LF would join two expected lines and
        // change both the count and the indices checked below.
        const QStringList lines = aboutTips().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 32);
        QCOMPARE(lines[0], QStringLiteral("I hope this program is simple enough that you don't require a help "));
        QCOMPARE(lines[2], QStringLiteral(" "));
        QCOMPARE(lines[14], QStringLiteral("whole directory named \"Huebench\", but you will lose all saved "));
        QCOMPARE(lines[18], QStringLiteral("can type directly in the text box to choose a color from 0 to 255).  "));
        QCOMPARE(lines[20], QStringLiteral("are in the text box. "));
        QCOMPARE(lines[21], QStringLiteral(" "));
        QVERIFY(lines[22].startsWith(QStringLiteral("-File, Readability (Ctrl+R) ")));
        QVERIFY(!aboutTips().contains(QLatin1String("\n\n")));
    }
};

// The hint texts need no widgets, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestHints)
#include "tst_hints.moc"
