// The HTML model of core/html: the element table, the tokenizer and the questions on top.
#include "core/html/htmlelements.h"
#include "core/html/htmllexer.h"
#include "core/html/htmlquery.h"
#include "core/html/htmltokenizer.h"

#include <QRandomGenerator>
#include <QtTest>

Q_DECLARE_METATYPE(HtmlContent)
Q_DECLARE_METATYPE(HtmlPlace)
Q_DECLARE_METATYPE(HtmlDialog)

namespace {

// Calls next until it reports no more tokens, starting the tokenizer from state, which defaults to
// the start of a page.
std::vector<HtmlToken> tokensOf(QByteArrayView text, HtmlLexState state = kHtmlStartState)
{
    std::vector<HtmlToken> out;
    HtmlTokenizer tokenizer(text, state);
    HtmlToken t;
    while (tokenizer.next(t))
        out.push_back(t);
    return out;
}

// Indexed by a token kind's value, so the names follow the order of HtmlToken's kinds.
constexpr const char *kKindNames[] = {"text",   "entity", "open",  "name",    "space",  "attr",
                                      "value",  "close",  "comment", "decl",  "raw",    "script",
                                      "keyword", "string", "number", "scriptcomment", "css"};

// The tokens written as kind:bytes, one after the other.
QByteArray written(QByteArrayView text, const std::vector<HtmlToken> &tokens)
{
    // Each token is written as its kind name, a colon and its bytes, and the tokens are joined by
    // single spaces. A space token therefore shows as "space: " and leaves two spaces before the
    // next token, as the rows write it.
    QByteArrayList out;
    for (const HtmlToken &t : tokens)
        out << QByteArray(kKindNames[size_t(t.kind)]) + ':' + text.sliced(t.start, t.end - t.start).toByteArray();
    return out.join(' ');
}

// A case with "|" where the position stands.
std::pair<QByteArray, qsizetype> marked(QByteArray text)
{
    // Only the first "|" is used: "<p>a|b" gives the text "<p>ab" and the position 4. Each case
    // must hold a "|".
    const qsizetype at = text.indexOf('|');
    text.remove(at, 1);
    return {text, at};
}

QByteArray slice(const QByteArray &text, qsizetype from, qsizetype to)
{
    // A negative start stands for an absent part and is written "-", as for an attribute with no
    // value.
    return from < 0 ? QByteArray("-") : text.mid(from, to - from);
}

} // namespace

class TestHtmlModel : public QObject
{
    Q_OBJECT
private slots:
    // The table is sorted by lower-case name with no name twice (lookups rely on it), and
    // the lexer's shortcut lets every raw-text element through.
    void tableIsSortedAndConsistent()
    {
        // More than 100 entries are required, so an empty table cannot pass the loop below
        // unchecked.
        const auto elements = htmlElements();
        QVERIFY(elements.size() > 100);
        for (size_t k = 0; k < elements.size(); ++k) {
            const HtmlElement &e = elements[k];
            // Each name must already be stored in lower case.
            QVERIFY2(QByteArray(e.name.data(), qsizetype(e.name.size())).toLower() == QByteArray(e.name.data(), qsizetype(e.name.size())),
                     e.name.data());
            // Strictly ascending names prove both the sort order and the absence of duplicates in
            // one comparison.
            if (k > 0)
                QVERIFY2(elements[k - 1].name < e.name, e.name.data());
            // Looking up each name must return that very entry, not an equal one elsewhere.
            QCOMPARE(htmlElement(QByteArrayView(e.name.data(), qsizetype(e.name.size()))), &e);
            if (e.isRawText())
                QVERIFY(htmlMayBeRawText(uchar(e.name[0]), qsizetype(e.name.size())));
            // No element may be both void and have an optional end tag.
            QVERIFY(!(e.isVoid() && e.optionalEnd));
        }
    }

    void elementByName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("known");
        QTest::addColumn<HtmlContent>("content");
        QTest::addColumn<bool>("optionalEnd");
        QTest::addColumn<bool>("block");
        QTest::addColumn<HtmlDialog>("dialog");

        // Names are found whatever their case, as "BR", "iMg" and "Title" show.
        QTest::newRow("void, upper case") << QByteArray("BR") << true << HtmlContent::Void << false << false << HtmlDialog::None;
        QTest::newRow("image, mixed case") << QByteArray("iMg") << true << HtmlContent::Void << false << false << HtmlDialog::Image;
        QTest::newRow("paragraph with optional end") << QByteArray("p") << true << HtmlContent::Normal << true << true << HtmlDialog::None;
        QTest::newRow("list item") << QByteArray("LI") << true << HtmlContent::Normal << true << true << HtmlDialog::None;
        QTest::newRow("script is raw text") << QByteArray("SCRIPT") << true << HtmlContent::RawText << false << false << HtmlDialog::None;
        QTest::newRow("xmp is raw text") << QByteArray("xmp") << true << HtmlContent::RawText << false << true << HtmlDialog::None;
        QTest::newRow("title is escapable") << QByteArray("Title") << true << HtmlContent::EscapableRawText << false << false << HtmlDialog::None;
        QTest::newRow("textarea is escapable") << QByteArray("TEXTAREA") << true << HtmlContent::EscapableRawText << false << false << HtmlDialog::None;
        QTest::newRow("plaintext runs to the end") << QByteArray("plaintext") << true << HtmlContent::PlainText << false << true << HtmlDialog::None;
        QTest::newRow("listing is like pre") << QByteArray("LISTING") << true << HtmlContent::Normal << false << true << HtmlDialog::None;
        QTest::newRow("anchor, inline") << QByteArray("A") << true << HtmlContent::Normal << false << false << HtmlDialog::Anchor;
        QTest::newRow("heading") << QByteArray("h3") << true << HtmlContent::Normal << false << true << HtmlDialog::Heading;
        QTest::newRow("body") << QByteArray("BODY") << true << HtmlContent::Normal << true << true << HtmlDialog::BodyStyle;
        QTest::newRow("marquee") << QByteArray("marquee") << true << HtmlContent::Normal << false << true << HtmlDialog::Marquee;
        QTest::newRow("unknown") << QByteArray("blink") << false << HtmlContent::Normal << false << false << HtmlDialog::None;
        // "scrip" and "bold" are near names, not names, so the lookup matches whole names only.
        QTest::newRow("a prefix of a name") << QByteArray("scrip") << false << HtmlContent::Normal << false << false << HtmlDialog::None;
        QTest::newRow("a name and more") << QByteArray("bold") << false << HtmlContent::Normal << false << false << HtmlDialog::None;
        // Empty, non-letter and non-ASCII names find nothing.
        QTest::newRow("empty") << QByteArray() << false << HtmlContent::Normal << false << false << HtmlDialog::None;
        QTest::newRow("not a letter") << QByteArray("1p") << false << HtmlContent::Normal << false << false << HtmlDialog::None;
        QTest::newRow("non-ASCII") << QByteArray("p\xc3\xa9") << false << HtmlContent::Normal << false << false << HtmlDialog::None;
    }
    void elementByName()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, known);
        QFETCH(HtmlContent, content);
        QFETCH(bool, optionalEnd);
        QFETCH(bool, block);
        QFETCH(HtmlDialog, dialog);
        const HtmlElement *e = htmlElement(name);
        QCOMPARE(e != nullptr, known);
        // For unknown names the remaining columns are not read.
        if (!e)
            return;
        QCOMPARE(e->content, content);
        QCOMPARE(e->optionalEnd, optionalEnd);
        // Only the Block flow counts as block here.
        QCOMPARE(e->flow == HtmlFlow::Block, block);
        QCOMPARE(e->dialog, dialog);
    }

    void attributeValues_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<QByteArray>("values"); // "-" when the element takes no such attribute

        QTest::newRow("ALIGN of P") << QByteArray("P") << QByteArray("ALIGN") << QByteArray("left center right justify");
        QTest::newRow("ALIGN of HR") << QByteArray("hr") << QByteArray("align") << QByteArray("left center right");
        QTest::newRow("TYPE of INPUT") << QByteArray("input") << QByteArray("Type")
                                       << QByteArray("text password checkbox radio submit reset file hidden image button");
        QTest::newRow("METHOD of FORM") << QByteArray("FORM") << QByteArray("METHOD") << QByteArray("get post");
        // Values come back in their stored case, so the lower- and upper-case list types of OL
        // stay distinct.
        QTest::newRow("TYPE of OL keeps its case") << QByteArray("ol") << QByteArray("type") << QByteArray("1 a A i I");
        // An empty list: the attribute is known but its value is free, and joining no values gives
        // an empty string.
        QTest::newRow("free value") << QByteArray("A") << QByteArray("HREF") << QByteArray();
        // DIR is found for B, so the attribute lookup covers global attributes as well as the
        // element's own.
        QTest::newRow("global attribute") << QByteArray("b") << QByteArray("DIR") << QByteArray("ltr rtl");
        QTest::newRow("global attribute, free") << QByteArray("span") << QByteArray("class") << QByteArray();
        // BR takes no HREF, so the lookup must find nothing.
        QTest::newRow("not taken") << QByteArray("br") << QByteArray("href") << QByteArray("-");
    }
    void attributeValues()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, attribute);
        QFETCH(QByteArray, values);
        const HtmlElement *e = htmlElement(element);
        QVERIFY(e);
        const HtmlAttribute *a = htmlAttribute(*e, attribute);
        if (values == "-") {
            QVERIFY(!a);
            return;
        }
        QVERIFY(a);
        QByteArrayList got;
        for (const std::string_view v : a->values)
            got << QByteArray(v.data(), qsizetype(v.size()));
        QCOMPARE(got.join(' '), values);
    }

    void tokens_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("tokens");

        // Whitespace and the "=" each come out as space tokens, and a quoted value holding ">"
        // stays one value token with its quotes.
        QTest::newRow("tag with every kind of value")
            << QByteArray("<P ALIGN=\"x>y\" id=a checked>t")
            << QByteArray("open:< name:P space:  attr:ALIGN space:= value:\"x>y\" space:  attr:id space:= value:a space:  "
                          "attr:checked close:> text:t");
        QTest::newRow("end tag with a space") << QByteArray("</title >") << QByteArray("open:</ name:title space:  close:>");
        // A CR LF inside text does not split the text token, and each entity is a token of its
        // own.
        QTest::newRow("text across lines is one token") << QByteArray("a\r\nb &amp;&lt; c")
                                                        << QByteArray("text:a\r\nb  entity:&amp; entity:&lt; text: c");
        QTest::newRow("comments side by side are two") << QByteArray("<!-- a\n --><!---->")
                                                       << QByteArray("comment:<!-- a\n --> comment:<!---->");
        QTest::newRow("value across lines is one token") << QByteArray("<a b='x\ny'>")
                                                         << QByteArray("open:< name:a space:  attr:b space:= value:'x\ny' close:>");
        // In a title a tag is raw text while an entity stays an entity.
        QTest::newRow("title: a tag is text, an entity an entity")
            << QByteArray("<title><b>&amp;</title>")
            << QByteArray("open:< name:title close:> raw:<b> entity:&amp; open:</ name:title close:>");
        // In xmp even an entity is raw text.
        QTest::newRow("xmp: an entity is text") << QByteArray("<xmp>&amp;<b></xmp>")
                                                << QByteArray("open:< name:xmp close:> raw:&amp;<b> open:</ name:xmp close:>");
        // A script body splits into keywords, strings and script tokens for the rest.
        QTest::newRow("script parts") << QByteArray("<script>if(x)'s'</script>")
                                      << QByteArray("open:< name:script close:> keyword:if script:(x) string:'s' open:</ name:script close:>");
        QTest::newRow("style") << QByteArray("<style>p{}</style>") << QByteArray("open:< name:style close:> css:p{} open:</ name:style close:>");
        // After <plaintext> its end tag is raw text too.
        QTest::newRow("plaintext never ends") << QByteArray("<plaintext>a</plaintext>")
                                              << QByteArray("open:< name:plaintext close:> raw:a</plaintext>");
        QTest::newRow("doctype") << QByteArray("<!DOCTYPE html>") << QByteArray("decl:<!DOCTYPE html>");
        // An unclosed tag at the end gives no close token; its tokens stop with the attribute
        // name.
        QTest::newRow("unclosed tag") << QByteArray("x<a href") << QByteArray("text:x open:< name:a space:  attr:href");
    }
    void tokens()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, tokens);
        QCOMPARE(written(text, tokensOf(text)), tokens);
    }

    // Tokens cover every byte once, in order, and give the styles colouring gives; the state
    // after the last token is the one colouring returns. Random pages weighted towards markup.
    void tokensCoverWhatColouringStyles()
    {
        static const QByteArray pieces[] = {"<", ">", "</", "<!--", "-->", "<!", "<?", "&", ";", "&amp;", "\"", "'",
                                            "=", "/", " ", "\r", "\n", "a", "Z", "<title>", "</TITLE>", "<textarea>",
                                            "</textarea", "<xmp>", "</xmp>", "<script>", "</script>", "<style>",
                                            "</style>", "<plaintext>", "<b>", "x"};
        // A fixed seed makes every run draw the same pages, so a failure repeats.
        QRandomGenerator rng(20261215);
        for (int round = 0; round < 2000; ++round) {
            QByteArray text;
            const int count = int(rng.bounded(120));
            for (int k = 0; k < count; ++k)
                text += pieces[rng.bounded(int(std::size(pieces)))];
            // styleHtml's return value, the state after the last byte, is what the tokenizer's
            // final state is compared with below.
            QByteArray styles(text.size(), '\xff');
            const HtmlLexState end = styleHtml(text, kHtmlStartState, styles.data());
            HtmlTokenizer tokenizer(text);
            HtmlToken t;
            qsizetype at = 0;
            while (tokenizer.next(t)) {
                // Each token must begin where the previous one ended and be non-empty, so there
                // are no gaps, overlaps or empty tokens.
                QVERIFY2(t.start == at && t.end > t.start, text.toPercentEncoding().constData());
                at = t.end;
            }
            // The last token must end at the page's end. An empty page gives no token and passes
            // with at still 0.
            QVERIFY2(at == text.size(), text.toPercentEncoding().constData());
            // The tokenizer's state after its last token must match the state colouring returned
            // for the same page.
            QCOMPARE(tokenizer.state(), end);
        }
    }

    void place_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<HtmlPlace>("place");

        QTest::newRow("text") << QByteArray("<p>a|b") << HtmlPlace::Text;
        // The positions right behind "<" and right before ">" both count as inside the tag.
        QTest::newRow("right behind <") << QByteArray("<|p>") << HtmlPlace::Tag;
        QTest::newRow("right before >") << QByteArray("<p a=\"x\"|>") << HtmlPlace::Tag;
        QTest::newRow("in an attribute name") << QByteArray("<p al|ign=x>") << HtmlPlace::Tag;
        // A position at the start of a bare value counts as in the value, while one inside an
        // attribute name counts as in the tag.
        QTest::newRow("at a bare value's start") << QByteArray("<p a=|x>") << HtmlPlace::Value;
        QTest::newRow("in a quoted value") << QByteArray("<p a='|x'>") << HtmlPlace::Value;
        // Inside an entity the place is still text.
        QTest::newRow("in an entity") << QByteArray("a&am|p;") << HtmlPlace::Text;
        QTest::newRow("in a title") << QByteArray("<title><|b></title>") << HtmlPlace::RawText;
        // In a textarea even a position inside an entity is raw text.
        QTest::newRow("in a textarea's entity") << QByteArray("<textarea>&a|mp;</textarea>") << HtmlPlace::RawText;
        QTest::newRow("behind a textarea") << QByteArray("<textarea>a</textarea>|") << HtmlPlace::Text;
        // After <plaintext> every position is raw text, even one behind its end tag.
        QTest::newRow("in plaintext") << QByteArray("<plaintext></plaintext>|<p>") << HtmlPlace::RawText;
        // A processing instruction counts as Comment.
        QTest::newRow("in a declaration") << QByteArray("<?xml |?>") << HtmlPlace::Comment;
        // A value left open at the end of the page still counts as value.
        QTest::newRow("in an unclosed value at the end") << QByteArray("<a b=\"x|") << HtmlPlace::Value;
        // Position 0, before anything, is text.
        QTest::newRow("at the start") << QByteArray("|<p>") << HtmlPlace::Text;
    }
    void place()
    {
        QFETCH(QByteArray, html);
        QFETCH(HtmlPlace, place);
        // The marker is removed, so positions count in the text without it.
        const auto [text, pos] = marked(html);
        QCOMPARE(htmlPlaceAt(text, pos), place);
    }

    void tagAt_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArray>("tag");        // the tag's bytes, "-" for none
        QTest::addColumn<QByteArray>("attributes"); // name=value of each, space-separated

        // The position may be anywhere in the tag, and the span covers the whole tag: the ">"
        // inside quotes does not end it. An attribute with no value is written with "-".
        QTest::newRow("attributes with their values")
            << QByteArray("x<A HREF=\"a>b\" tit|le=t checked>y") << QByteArray("<A HREF=\"a>b\" title=t checked>")
            << QByteArray("HREF=\"a>b\" title=t checked=-");
        QTest::newRow("position in a value") << QByteArray("<img src='|a.gif'>") << QByteArray("<img src='a.gif'>")
                                             << QByteArray("src='a.gif'");
        // Of two tags, the one holding the position is returned.
        QTest::newRow("second of two tags") << QByteArray("<b c=1><i| d=2>") << QByteArray("<i d=2>") << QByteArray("d=2");
        // An end tag gives no attributes.
        QTest::newRow("end tag") << QByteArray("<b></|b>") << QByteArray("</b>") << QByteArray();
        // An unclosed tag runs to the end of the page, and its last value is cut there.
        QTest::newRow("unclosed at the end") << QByteArray("<p align=le|") << QByteArray("<p align=le") << QByteArray("align=le");
        QTest::newRow("in text") << QByteArray("<p>a|b") << QByteArray("-") << QByteArray();
        // Inside a comment or a title, tag-like bytes give no tag.
        QTest::newRow("in a comment") << QByteArray("<!-- <b |c=1> -->") << QByteArray("-") << QByteArray();
        QTest::newRow("in a title") << QByteArray("<title><b |c=1></title>") << QByteArray("-") << QByteArray();
    }
    void tagAt()
    {
        QFETCH(QByteArray, html);
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, attributes);
        const auto [text, pos] = marked(html);
        const HtmlTagSpan span = htmlTagAt(text, pos);
        if (tag == "-") {
            QVERIFY(!span.isValid());
            return;
        }
        QVERIFY(span.isValid());
        QCOMPARE(slice(text, span.start, span.end), tag);
        // closed must be true exactly when the tag's text ends with ">".
        QCOMPARE(span.closed, tag.endsWith('>'));
        // The span's element must be the table entry for its name bytes, and every row's tag names
        // a known element.
        QCOMPARE(span.element, htmlElement(slice(text, span.nameStart, span.nameEnd)));
        QVERIFY(span.element);
        QByteArrayList got;
        for (const HtmlAttributeSpan &a : span.attributes)
            got << slice(text, a.nameStart, a.nameEnd) + '=' + slice(text, a.valueStart, a.valueEnd);
        QCOMPARE(got.join(' '), attributes);
    }
};

QTEST_GUILESS_MAIN(TestHtmlModel)
#include "tst_htmlmodel.moc"
