/*
 * Checks the text-building functions for HTML elements without any window: the page skeleton's
 * head and tail, the FONT tag pair, and the date and time text for many locales. Each function is
 * called with explicit inputs, including the locale, and its result is compared with fixed text or
 * with text rebuilt from the same locale. This keeps the expected date text true wherever the
 * locale's formats differ from the machine's.
 */
#include "tags/elementtext.h"

#include <QRegularExpression>
#include <QtTest>

class TestElementText : public QObject
{
    Q_OBJECT
private slots:
    void skeleton_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("page");
        // Head ends with "<BODY>\n" and tail starts with "\n</BODY>", so an empty body leaves one
        // empty line between them.
        QTest::newRow("empty document: an empty line for the body")
            << QString()
            << QStringLiteral("<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY>\n\n</BODY>\n</HTML>");
        // CR LF inside the body is kept; the functions join with line feeds and leave line-end
        // conversion to the editor.
        QTest::newRow("text with CR LF lines stays as it is")
            << QStringLiteral("<P>one\r\ntwo")
            << QStringLiteral("<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY>\n<P>one\r\ntwo\n</BODY>\n</HTML>");
        // A full page as body is nested whole, with no check for an existing skeleton.
        QTest::newRow("a skeleton nests inside a second one")
            << QStringLiteral("<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY>\nx\n</BODY>\n</HTML>")
            << QStringLiteral("<HTML>\n<HEAD>\n<TITLE></TITLE>\n</HEAD>\n<BODY>\n<HTML>\n<HEAD>\n<TITLE></TITLE>\n"
                              "</HEAD>\n<BODY>\nx\n</BODY>\n</HTML>\n</BODY>\n</HTML>");
    }
    void skeleton()
    {
        QFETCH(QString, body);
        QFETCH(QString, page);
        QCOMPARE(pageSkeletonHead() + body + pageSkeletonTail(), page);
    }

    void fontTags_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("withSize");
        QTest::addColumn<float>("points");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        // A whole size is written with no decimals: 12.0 gives SIZE="12".
        QTest::newRow("menu: face and whole size") << "Arial" << true << 12.0f << "en_US"
                                                   << "<FONT FACE=\"Arial\" SIZE=\"12\">" << "</FONT>";
        // The German locale's decimal comma turns 10.5 into SIZE="10,5".
        QTest::newRow("menu: fraction with the locale's separator")
            << "Times New Roman" << true << 10.5f << "de_DE" << "<FONT FACE=\"Times New Roman\" SIZE=\"10,5\">" << "</FONT>";
        // With no size, only FACE is written and the closing tag comes out in lower case.
        QTest::newRow("toolbar: face alone, closed in lower case") << "Arial" << false << 12.0f << "en_US"
                                                                   << "<FONT FACE=\"Arial\">" << "</font>";
        QTest::newRow("toolbar: empty face written as it stands") << "" << false << 0.0f << "en_US"
                                                                  << "<FONT FACE=\"\">" << "</font>";
    }
    void fontTags()
    {
        QFETCH(QString, face);
        QFETCH(bool, withSize);
        QFETCH(float, points);
        QFETCH(QString, locale);
        QFETCH(QString, open);
        QFETCH(QString, close);
        // The size is passed as an optional: present for menu rows, empty for toolbar rows, which
        // leaves SIZE out.
        const TagPair tags = fontTagText(face, withSize ? std::optional(points) : std::nullopt, QLocale(locale));
        QCOMPARE(tags.open, open);
        QCOMPARE(tags.close, close);
    }

    void dateTime_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Germany);
        const QDate pi(2026, 3, 14);
        // The short date and the long time joined by a space.
        QTest::newRow("US afternoon") << us << QDateTime(pi, QTime(15, 9, 26)) << QStringLiteral("3/14/26 3:09:26 PM");
        QTest::newRow("German morning") << de << QDateTime(pi, QTime(7, 5, 3)) << QStringLiteral("14.03.26 07:05:03");
        QTest::newRow("midnight: the date alone") << us << QDateTime(pi, QTime(0, 0)) << QStringLiteral("3/14/26");
        // Half a second past midnight still counts as midnight, so only the date is written.
        QTest::newRow("midnight and some milliseconds") << us << QDateTime(pi, QTime(0, 0, 0, 500)) << QStringLiteral("3/14/26");
        // One second past midnight writes the time as well.
        QTest::newRow("one second past midnight") << us << QDateTime(pi, QTime(0, 0, 1)) << QStringLiteral("3/14/26 12:00:01 AM");
        // A UTC value is written in its own time, 12:00:00, without naming the zone.
        QTest::newRow("zone-bearing time of a UTC value") << de << QDateTime(pi, QTime(12, 0), Qt::UTC) << QStringLiteral("14.03.26 12:00:00");
    }
    void dateTime()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QCOMPARE(dateTimeText(when, locale), text);
    }

    void dateTimeNeverNamesTheZone()
    {
        // Whatever the locale's long time format, the zone field is left out.
        const QDateTime when(QDate(2026, 7, 1), QTime(9, 30, 15), Qt::UTC);
        for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::French, QLocale::France),
                                      QLocale(QLocale::Japanese, QLocale::Japan),
                                      QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
            const QString text = dateTimeText(when, locale);
            QVERIFY2(!text.contains(QLatin1String("UTC")) && !text.contains(QLatin1String("GMT")),
                     qPrintable(locale.name() + QLatin1String(": ") + text));
            // The text must start with the locale's short date and one space, so only the time
            // part may change.
            QVERIFY2(text.startsWith(locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')),
                     qPrintable(text));
            // Removing the zone must not leave a trailing space behind.
            QVERIFY2(!text.endsWith(QLatin1Char(' ')), qPrintable(text));
        }
    }

    // Where the long time format puts the zone in brackets, the brackets go with it.
    void dateTimeDropsBracketedZone_data()
    {
        QTest::addColumn<QLocale>("locale");
        // Expected output is built from this format rather than typed out, so locale digits, such
        // as Persian ones, need not appear in the test.
        QTest::addColumn<QString>("timeFormat"); // what is left of the long time format
        QTest::newRow("es_ES parentheses") << QLocale(QLocale::Spanish, QLocale::Spain) << "H:mm:ss";
        QTest::newRow("ca_ES parentheses") << QLocale(QLocale::Catalan, QLocale::Spain) << "H:mm:ss";
        QTest::newRow("hr_HR parentheses") << QLocale(QLocale::Croatian, QLocale::Croatia) << "HH:mm:ss";
        QTest::newRow("fa_IR parentheses, Persian digits") << QLocale(QLocale::Persian, QLocale::Iran) << "H:mm:ss";
        // Quoted literal text before the time stays, only the zone goes.
        QTest::newRow("nds_DE quoted word in front")
            << QLocale(QLocale::LowGerman, QLocale::Germany) << "'Klock' H.mm:ss";
        QTest::newRow("zh_TW square brackets") << QLocale(QLocale::Chinese, QLocale::Taiwan) << "Bh:mm:ss";
        QTest::newRow("yue_HK square brackets") << QLocale(QLocale::Cantonese, QLocale::HongKong) << "APh:mm:ss";
        // A locale without brackets keeps its trailing quoted text.
        QTest::newRow("bg_BG no brackets") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << "H:mm:ss 'ч'.";
    }
    void dateTimeDropsBracketedZone()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, timeFormat);
        const QDateTime when(QDate(2026, 7, 1), QTime(9, 30, 15), Qt::UTC);
        // Expected text is rebuilt as short date, space, then the time in the reduced format,
        // using the same locale as the call.
        QCOMPARE(dateTimeText(when, locale),
                 locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                     + locale.toString(when.time(), timeFormat));
    }

    void dateTimeLeavesNoEmptyBracketsInAnyLocale()
    {
        const QDateTime when(QDate(2026, 7, 1), QTime(9, 30, 15), Qt::UTC);
        // Matches "()" or "[]" with only whitespace inside, what a removed zone could leave
        // behind.
        static const QRegularExpression emptyBrackets(QStringLiteral("\\(\\s*\\)|\\[\\s*\\]"));
        // Every locale Qt knows is checked, not only the listed ones.
        for (const QLocale &locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QString text = dateTimeText(when, locale);
            const QString where = locale.name() + QLatin1String(": ") + text;
            QVERIFY2(!text.contains(emptyBrackets), qPrintable(where));
            QVERIFY2(!text.contains(QLatin1String("UTC")), qPrintable(where));
            // A double space or trailing space would show where a zone was cut out without its
            // spacing.
            QVERIFY2(!text.contains(QLatin1String("  ")) && !text.endsWith(QLatin1Char(' ')), qPrintable(where));
        }
    }
};

// No widgets are needed, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestElementText)
#include "tst_elementtext.moc"
