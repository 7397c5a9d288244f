#include "bodytag.h"

#include <QTest>

using namespace huebench;

class TestBodyTag : public QObject
{
    Q_OBJECT
private slots:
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
        ColourTexts colourTexts;
        for (int i = 0; i < kKindCount; ++i)
            colourTexts[size_t(i)] = texts[i];
        QCOMPARE(MakeHTML(colourTexts), expected);
    }

    void cssRules_data()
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
    void cssRules()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, expected);
        ColourTexts colourTexts;
        for (int i = 0; i < kKindCount; ++i)
            colourTexts[size_t(i)] = texts[i];
        QCOMPARE(CssRules(colourTexts), expected);
    }
};

QTEST_GUILESS_MAIN(TestBodyTag)
#include "tst_bodytag.moc"
