// Colouring and tag matching read the same page alike: the tags that colouring shows are the
// tags that matching pairs, raw-text bodies and comments included.
#include "core/html/htmllexer.h"
#include "core/html/tagmatch.h"

#include <QtTest>

#include <set>

namespace {

using Span = std::pair<qsizetype, qsizetype>;

// The complete tags colouring shows: from a "<" in the tag style to the next ">" in it.
std::set<Span> colouredTags(const QByteArray &text)
{
    // One style byte per text byte, filled by styleHtml from the start state. Only the Tag style
    // is read below, so attribute names and values inside a tag never open or close a span.
    QByteArray styles(text.size(), 0);
    styleHtml(text, kHtmlStartState, styles.data());
    std::set<Span> tags;
    // -1 means no tag is open. A "<" while one is open is skipped and a ">" with none open is
    // ignored, so for "<p>a" the "<" at 0 opens and the ">" at 2 closes, giving the span {0, 3}.
    qsizetype open = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (HtmlStyle(styles[i]) != HtmlStyle::Tag)
            continue;
        if (text[i] == '<' && open < 0)
            open = i;
        else if (text[i] == '>' && open >= 0) {
            // The span ends one past the ">", in the same end-exclusive form that written reads
            // for both sides.
            tags.insert({open, i + 1});
            open = -1;
        }
    }
    // The set orders spans by start and then by end, so written lists them in page order.
    return tags;
}

// The tags matching finds, asked at every position.
std::set<Span> matchedTags(const QByteArray &text)
{
    std::set<Span> tags;
    const TagText whole{text, {}};
    // Every position is asked, the end included. Many positions find the same tag and partner, and
    // the set keeps each span once.
    for (qsizetype pos = 0; pos <= text.size(); ++pos) {
        const TagMatch m = matchTag(whole, pos);
        // A position may find a tag, its partner, both or neither; each valid one is recorded on
        // its own.
        if (m.tag.isValid())
            tags.insert({m.tag.start, m.tag.end});
        if (m.partner.isValid())
            tags.insert({m.partner.start, m.partner.end});
    }
    return tags;
}

// Writes each span's bytes in the set's order, joined by single spaces: for "<p>a <b>x</b></p>"
// the four tag spans give "<p> <b> </b> </p>".
QByteArray written(const QByteArray &text, const std::set<Span> &tags)
{
    QByteArrayList out;
    for (const Span &s : tags)
        out << text.mid(s.first, s.second - s.first);
    return out.join(' ');
}

// True for every style but tag, attribute, value, comment and declaration, so plain text, entities
// and the styles of script and style bodies all count as text.
bool isTextStyle(char s)
{
    switch (HtmlStyle(s)) {
    case HtmlStyle::Tag:
    case HtmlStyle::Attribute:
    case HtmlStyle::Value:
    case HtmlStyle::Comment:
    case HtmlStyle::Declaration:
        return false;
    default:
        return true;
    }
}

} // namespace

class TestHtmlAgreement : public QObject
{
    Q_OBJECT
private slots:
    void tagsAgree_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("tags"); // the tags both must find, in order, space-separated

        QTest::newRow("plain elements") << QByteArray("<p>a <b>x</b></p>") << QByteArray("<p> <b> </b> </p>");
        QTest::newRow("title holds a tag as text") << QByteArray("<title>a <b>x</b></title><i>")
                                                   << QByteArray("<title> </title> <i>");
        QTest::newRow("textarea holds a tag and an entity") << QByteArray("<TEXTAREA name=t><p>&amp;</TEXTAREA>")
                                                            << QByteArray("<TEXTAREA name=t> </TEXTAREA>");
        QTest::newRow("title end tag with a space, mixed case") << QByteArray("<TiTlE>a</title >b<i>")
                                                                << QByteArray("<TiTlE> </title > <i>");
        // "</titles>" lies inside the title body, so neither side may see it as a tag.
        QTest::newRow("title not ended by a longer name") << QByteArray("<title>a</titles>b</title>")
                                                          << QByteArray("<title> </title>");
        QTest::newRow("xmp holds tags") << QByteArray("<xmp><b>x</b></XMP>") << QByteArray("<xmp> </XMP>");
        // After <plaintext> nothing is markup again, so its own end tag is no tag.
        QTest::newRow("plaintext holds the rest") << QByteArray("<div><plaintext><b>x</b></plaintext>")
                                                  << QByteArray("<div> <plaintext>");
        QTest::newRow("script end tag inside a string") << QByteArray("<script>s=\"<b>\";</script><i>")
                                                        << QByteArray("<script> </script> <i>");
        QTest::newRow("script across lines") << QByteArray("<SCRIPT>\nif (a<b)\n</script>\n<p>")
                                             << QByteArray("<SCRIPT> </script> <p>");
        QTest::newRow("style holds a >") << QByteArray("<style>p>b{}</style><p>") << QByteArray("<style> </style> <p>");
        QTest::newRow("comment holds tags") << QByteArray("<p><!-- <b> --></p>") << QByteArray("<p> </p>");
        QTest::newRow("comment ended by --!>") << QByteArray("<!-- <b> --!><i>") << QByteArray("<i>");
        // "<!-->" and "<!--->" are each a whole empty comment, leaving only "<b>".
        QTest::newRow("empty comments") << QByteArray("<!--><!---><b>") << QByteArray("<b>");
        QTest::newRow("doctype and processing instruction") << QByteArray("<!DOCTYPE html><?x?><p>")
                                                            << QByteArray("<p>");
        QTest::newRow("attribute values with > inside quotes")
            << QByteArray("<a title=\"x>y\" alt='<b>'>t</a>") << QByteArray("<a title=\"x>y\" alt='<b>'> </a>");
        QTest::newRow("unclosed quote runs across lines") << QByteArray("<a href=\"x>y\nz\">w</a>")
                                                          << QByteArray("<a href=\"x>y\nz\"> </a>");
        QTest::newRow("unclosed tag at the end") << QByteArray("<p>x<b") << QByteArray("<p>");
        // A "<" not followed by a letter, and "</" followed by a space, open no tag.
        QTest::newRow("a < in text") << QByteArray("a < b <3 </ x> <p>") << QByteArray("<p>");
        QTest::newRow("upper- and lower-case names") << QByteArray("<DIV><Span>x</SPAN></div>")
                                                     << QByteArray("<DIV> <Span> </SPAN> </div>");
        QTest::newRow("self-closing and void") << QByteArray("<br/><img src=a/><p>") << QByteArray("<br/> <img src=a/> <p>");
    }
    void tagsAgree()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, tags);
        // Both sides are compared with the same expected string, which ties them to each other as
        // well as to the row.
        const std::set<Span> coloured = colouredTags(text);
        QCOMPARE(written(text, coloured), tags);
        QCOMPARE(written(text, matchedTags(text)), tags);

        // Where colouring shows text on both sides of a position, matching finds it in text
        // or in a raw-text body; where it shows markup on both sides, within one piece of
        // markup (no ">" before, no "<" after), matching finds it in markup.
        QByteArray styles(text.size(), 0);
        styleHtml(text, kHtmlStartState, styles.data());
        const TagText whole{text, {}};
        int checked = 0;
        // Starting at 1 and stopping before the end keeps both pos - 1 and pos inside the styles.
        for (qsizetype pos = 1; pos < text.size(); ++pos) {
            const TagContext context = contextAt(whole, pos);
            const bool inText = context == TagContext::Text || context == TagContext::RawText;
            const bool before = isTextStyle(styles[pos - 1]);
            const bool after = isTextStyle(styles[pos]);
            if (before && after) {
                QVERIFY2(inText, qPrintable(QStringLiteral("at %1 matching finds markup in text").arg(pos)));
                ++checked;
            } else if (!before && !after && text[pos - 1] != '>' && text[pos] != '<') {
                QVERIFY2(!inText, qPrintable(QStringLiteral("at %1 matching finds text in markup").arg(pos)));
                ++checked;
            }
        }
        // Fails a row in which no position met either case, so the check cannot pass without
        // testing anything.
        QVERIFY(checked > 0);
    }
};

QTEST_GUILESS_MAIN(TestHtmlAgreement)
#include "tst_htmlagreement.moc"
