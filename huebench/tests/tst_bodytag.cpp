/*
 * Table-driven tests of the body-tag builders: MakeHTML on five colour texts, MakeHTML on a
 * Scheme, and cssRules on five colour texts. Each _data slot lists named rows of inputs and
 * expected output; the matching slot fetches one row, turns a QStringList into ColourTexts with
 * colourTextsOf and compares the result. The scheme test also checks shownColour for every kind,
 * which falls back to a default where the kind is unset. It also checks that a scheme set
 * explicitly to the default colours compares equal to Scheme::defaults().
 */
#include "bodytag.h"

#include <QTest>

using namespace huebench;

// The five texts of a table row, in the order of the colour kinds.
static ColourTexts colourTextsOf(const QStringList &texts)
{
    // Every row must hold at least kKindCount texts, because texts[i] is read for each kind
    // without a size check; all rows here give five.
    ColourTexts colourTexts;
    for (int i = 0; i < kKindCount; ++i)
        colourTexts[size_t(i)] = texts[i];
    return colourTexts;
}

class TestBodyTag : public QObject
{
    Q_OBJECT
private slots:
    // Attributes always come in the order bgcolor, text, link, vlink, alink. An empty text drops
    // both its attribute and its blank, so no leading or doubled blanks remain, and five empty
    // texts give an empty string rather than a bare body tag.
    void makeHtml_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("defaults")
            << QStringList{"#C0C0C0", "#000000", "#0000FF", "#C000C0", "#FF00FF"}
            << "<body bgcolor=#C0C0C0 text=#000000 link=#0000FF vlink=#C000C0 alink=#FF00FF>";
        QTest::newRow("all unset") << QStringList{"", "", "", "", ""} << "";
        QTest::newRow("background only") << QStringList{"#0000FF", "", "", "", ""}
                                         << "<body bgcolor=#0000FF>";
        QTest::newRow("text only") << QStringList{"", "#000000", "", "", ""}
                                   << "<body text=#000000>";
        QTest::newRow("active only, no leading blank") << QStringList{"", "", "", "", "#FF00FF"}
                                                       << "<body alink=#FF00FF>";
        QTest::newRow("gaps leave single blanks")
            << QStringList{"#111111", "", "#222222", "", "#333333"}
            << "<body bgcolor=#111111 link=#222222 alink=#333333>";
        QTest::newRow("link cleared") << QStringList{"#C0C0C0", "#000000", "", "#C000C0", "#FF00FF"}
                                      << "<body bgcolor=#C0C0C0 text=#000000 vlink=#C000C0 alink=#FF00FF>";
    }
    void makeHtml()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, expected);
        QCOMPARE(MakeHTML(colourTextsOf(texts)), expected);
    }

    // A scheme writes the tag of its colour texts; an unset kind shows its default colour.
    void scheme_data()
    {
        // Colours are integers with red in the low byte: 16711680 (0xFF0000) is written #0000FF
        // and 255 is written #FF0000.
        QTest::addColumn<QList<int>>("colours"); // -1 for unset
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QList<int>>("shown");
        // The defaults in kind order, the same values as in the tag below: 12632256 is 0xC0C0C0,
        // 12583104 is 0xC000C0 and 16711935 is 0xFF00FF.
        const QList<int> defaults{12632256, 0, 16711680, 12583104, 16711935};
        QTest::newRow("defaults") << defaults
                                  << "<body bgcolor=#C0C0C0 text=#000000 link=#0000FF vlink=#C000C0 alink=#FF00FF>"
                                  << defaults;
        QTest::newRow("nothing set") << QList<int>{-1, -1, -1, -1, -1} << "" << defaults;
        // The blue background equals the default link colour, but only the set kind reaches the
        // tag; shownColour still reports the defaults for the four unset kinds.
        QTest::newRow("only a blue background") << QList<int>{16711680, -1, -1, -1, -1}
                                                << "<body bgcolor=#0000FF>"
                                                << QList<int>{16711680, 0, 16711680, 12583104, 16711935};
        QTest::newRow("link red, rest unset") << QList<int>{-1, -1, 255, -1, -1} << "<body link=#FF0000>"
                                              << QList<int>{12632256, 0, 255, 12583104, 16711935};
    }
    void scheme()
    {
        QFETCH(QList<int>, colours);
        QFETCH(QString, tag);
        QFETCH(QList<int>, shown);
        Scheme scheme;
        // A -1 entry is never assigned, and the "nothing set" row shows that a default-constructed
        // Scheme writes no attribute at all.
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (colours[kind] >= 0)
                scheme.colours[size_t(kind)] = colours[kind];
        }
        QCOMPARE(MakeHTML(scheme), tag);
        for (int kind = 0; kind < kKindCount; ++kind)
            QCOMPARE(scheme.shownColour(kind), shown[kind]);
        // Only the "defaults" row has equal lists, so a scheme whose every kind was set to its
        // default must equal Scheme::defaults(); an all-unset scheme only shows the same colours.
        if (colours == shown)
            QCOMPARE(scheme, Scheme::defaults());
    }

    // Background and text merge into one body rule that holds only the properties that are set.
    // Each link kind gets its own a: rule, every rule ends with a newline, and an unset kind
    // writes no line, so the "link cleared" row keeps the other rules in order.
    void schemeAsCssRules_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("defaults") << QStringList{"#C0C0C0", "#000000", "#0000FF", "#C000C0", "#FF00FF"}
                                  << "body { background-color: #C0C0C0; color: #000000; }\n"
                                     "a:link { color: #0000FF; }\n"
                                     "a:visited { color: #C000C0; }\n"
                                     "a:active { color: #FF00FF; }\n";
        QTest::newRow("all unset") << QStringList{"", "", "", "", ""} << "";
        QTest::newRow("background only") << QStringList{"#0000FF", "", "", "", ""}
                                         << "body { background-color: #0000FF; }\n";
        QTest::newRow("text only") << QStringList{"", "#000000", "", "", ""}
                                   << "body { color: #000000; }\n";
        QTest::newRow("visited only") << QStringList{"", "", "", "#C000C0", ""}
                                      << "a:visited { color: #C000C0; }\n";
        QTest::newRow("link cleared") << QStringList{"#C0C0C0", "#010203", "", "#C000C0", "#FF00FF"}
                                      << "body { background-color: #C0C0C0; color: #010203; }\n"
                                         "a:visited { color: #C000C0; }\n"
                                         "a:active { color: #FF00FF; }\n";
    }
    void schemeAsCssRules()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, expected);
        QCOMPARE(cssRules(colourTextsOf(texts)), expected);
    }
};

// QTEST_GUILESS_MAIN builds only a QCoreApplication, which is enough because these functions build
// strings and no widgets.
QTEST_GUILESS_MAIN(TestBodyTag)
#include "tst_bodytag.moc"
