/*
 * Checks the byte-by-byte HTML colouring of styleHtml against rows that give one style letter for
 * each byte of a page. Each page is coloured in one run, which also records the state at every
 * line start. It is then coloured again line by line, each line resumed from its recorded state,
 * the way a text control recolours a changed line, and both runs must give the same letters. Other
 * tests check that the state returned at the end of a page carries the next text on in the same
 * construct. Random bytes and start states must only ever give styles below kHtmlStyleCount.
 * styleByLines needs the line states of a whole run, so styleWhole always comes first.
 */
#include "core/html/htmllexer.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Each row gives the page and, under it, one letter per byte for the style that byte takes.
// Bytes a raw string cannot show are written as: ^ carriage return, | line feed, ~ NUL,
// @ the Windows-1252 byte 0x93 (a curly quote, invalid as UTF-8).
QByteArray page(const char *written)
{
    // Each placeholder is replaced in place, so a row can never hold a literal ^, |, ~ or @ byte.
    // The page keeps its written length and stays aligned with its letters.
    QByteArray bytes(written);
    for (char &c : bytes) {
        switch (c) {
        case '^': c = '\r'; break;
        case '|': c = '\n'; break;
        case '~': c = '\0'; break;
        case '@': c = char(0x93); break;
        default: break;
        }
    }
    return bytes;
}

// Letter k stands for the style with value k, so the string follows the enum's order. sizeof
// counts the closing NUL, hence the - 1 below.
constexpr char kLetters[] = ".tavecdskqnmy"; // in the order of HtmlStyle

QByteArray letters(const QByteArray &styles)
{
    QByteArray out;
    for (const char s : styles)
        out += uchar(s) < sizeof kLetters - 1 ? kLetters[uchar(s)] : '?';
    return out;
}

// The outcome of one styleHtml run: a style per byte, the state after the last byte, and the state
// at each line start after the first, one per entry of lineStarts.
struct Styled {
    QByteArray styles;
    HtmlLexState end = kHtmlStartState;
    std::vector<HtmlLexState> lineStates;
};

Styled styleWhole(const QByteArray &text, HtmlLexState start = kHtmlStartState)
{
    Styled r;
    // Sized to the text before the call, since styleHtml writes one style per byte through the
    // pointer.
    r.styles.resize(text.size());
    r.end = styleHtml(text, start, r.styles.data(), &r.lineStates);
    return r;
}

// Where each line after the first starts: behind every LF, and behind every CR not followed
// by an LF.
QList<qsizetype> lineStarts(const QByteArray &text)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A CR followed by an LF gives no start of its own, so a CR LF pair counts once: for
        // "a\r\nb\rc" the starts are 3 and 5. A CR or LF as the last byte gives a start equal to
        // the text's size.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            starts << i + 1;
    }
    return starts;
}

// The styles given line by line, each line starting from the state noted for it, as the text
// control colours a page whose top is coloured already.
QByteArray styleByLines(const QByteArray &text, const Styled &whole)
{
    // Filled with 0xff so that a byte no slice covers reads as "?" in letters.
    QByteArray styles(text.size(), '\xff');
    const QList<qsizetype> starts = lineStarts(text);
    qsizetype from = 0;
    HtmlLexState state = kHtmlStartState;
    // There is one slice more than there are starts. The first runs from 0 to the first start and
    // the last from the last start to the end, which is empty when the text ends with a line
    // break.
    for (qsizetype line = 0; line <= starts.size(); ++line) {
        const qsizetype to = line < starts.size() ? starts[line] : text.size();
        // Each slice includes its own line-end bytes and is coloured alone, knowing nothing of the
        // bytes before it but the state it starts from.
        styleHtml(QByteArrayView(text).sliced(from, to - from), state, styles.data() + from);
        if (line < starts.size())
            state = whole.lineStates[size_t(line)];
        from = to;
    }
    return styles;
}

} // namespace

class TestHtmlLexer : public QObject
{
    Q_OBJECT
private slots:
    // Every byte of each construct takes its style; the same page coloured line by line,
    // resuming from the states noted at the line starts, comes out the same.
    void stylesEveryByte_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        const auto row = [](const char *name, const char *text, const char *expected) {
            QTest::newRow(name) << page(text) << QByteArray(expected);
        };
        // clang-format off
        row("plain text",
            R"(Fish and chips)",
            R"(..............)");
        // The space after a name, the "=" and the ">" take the tag style, a bare value takes the
        // value style, and a quoted value keeps its quotes in that style.
        row("tag with quoted, single-quoted and bare values",
            R"(<P ALIGN="CENTER" CLASS=x ID='a'>Hi)",
            R"(tttaaaaatvvvvvvvvtaaaaatvtaatvvvt..)");
        row("spaces around the equals sign",
            R"(<a href = "x">)",
            R"(tttaaaatttvvvt)");
        row("attribute without a value",
            R"(<input checked name=a>)",
            R"(tttttttaaaaaaataaaatvt)");
        row("end tag",
            R"(</P>x)",
            R"(tttt.)");
        row("upper- and lower-case names alike",
            R"(<Br clear=All><bR>)",
            R"(ttttaaaaatvvvttttt)");
        row("self-closing slash and a bare value with a slash",
            R"(<br/><img src=a/>)",
            R"(ttttttttttaaatvvt)");
        row("entities by name, decimal and hexadecimal",
            R"(a&amp;b&#169;c&#xA9;)",
            R"(.eeeee.eeeeee.eeeeee)");
        // With no ";" closing a name or digits after "&", as in "&amp" at the end, nothing becomes
        // an entity.
        row("ampersands that start no entity",
            R"(R&D & &; &#; &#x; &amp)",
            R"(......................)");
        row("comment holding a tag",
            R"(a<!-- <b> & -->b)",
            R"(.cccccccccccccc.)");
        row("empty comments",
            R"(<!--><!--->x)",
            R"(ccccccccccc.)");
        row("comment closed by --!>",
            R"(<!-- a --!>x)",
            R"(ccccccccccc.)");
        row("comment across lines",
            R"(<!-- a|b --> c)",
            R"(cccccccccccc..)");
        // A "--" split from its ">" by a line end leaves the comment open until the later "-->".
        row("a dash and a line end do not close a comment",
            R"(<!-- --|> -->x)",
            R"(ccccccccccccc.)");
        row("document type",
            R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN">|<HTML>)",
            R"(ddddddddddddddddddddddddddddddddddddddddddddddddd.tttttt)");
        row("processing instruction",
            R"(<?xml version="1.0"?>x)",
            R"(ddddddddddddddddddddd.)");
        // A "<" followed by a space, a digit, ">", "/ " or a line end starts no tag, so every byte
        // stays plain.
        row("a < in text",
            R"(a < b <3 <> </ x <|p)",
            R"(....................)");
        row("unclosed quote runs to the next quote",
            R"(<A HREF="x>y|z">w)",
            R"(tttaaaatvvvvvvvt.)");
        row("script keywords, strings, numbers and comments",
            R"(<SCRIPT>var s = 'a<b' + 12; // x|</SCRIPT>)",
            R"(ttttttttkkksssssqqqqqsssnnssmmmmsttttttttt)");
        // The string opened by the quote stops at "</script>", and the quote after the end tag is
        // plain text.
        row("script ends at its end tag even inside a string",
            R"(<script>x="</script>")",
            R"(ttttttttssqttttttttt.)");
        row("script block comment across lines",
            R"(<script>/* a|b */c</script>)",
            R"(ttttttttmmmmmmmmmsttttttttt)");
        row("script template string across lines",
            R"(<script>`a|b`;</script>)",
            R"(ttttttttqqqqqsttttttttt)");
        row("script end tag in any case, with a space",
            R"(<script>a</ScRiPt >b)",
            R"(ttttttttstttttttttt.)");
        // "</scripts>" does not end the script, so it and the x after it stay script body.
        row("script not ended by a longer name",
            R"(<script></scripts>x)",
            R"(ttttttttsssssssssss)");
        row("script tag with attributes",
            R"(<script type="text/javascript">if</script>)",
            R"(ttttttttaaaatvvvvvvvvvvvvvvvvvtkkttttttttt)");
        row("style body in one colour",
            R"(<style>p { color: red }</STYLE>x)",
            R"(tttttttyyyyyyyyyyyyyyyytttttttt.)");
        row("an element named like style is no style",
            R"(<styles>x)",
            R"(tttttttt.)");
        row("title holds a tag as text, entities stay entities",
            R"(<TITLE><b>&amp;</title >x)",
            R"(ttttttt...eeeeettttttttt.)");
        row("textarea across lines",
            R"(<textarea>a|<p>|</TEXTAREA>)",
            R"(tttttttttt......ttttttttttt)");
        row("xmp holds tags and entities as text",
            R"(<xmp><b>&amp;</xmp>)",
            R"(ttttt........tttttt)");
        // After <plaintext> nothing is markup again, its own end tag included.
        row("plaintext runs to the end",
            R"(<plaintext></plaintext>)",
            R"(ttttttttttt............)");
        // A lone CR ends a line, both inside the tag and in the text after it.
        row("carriage returns alone as line ends",
            R"(<P^ALIGN=x^>a^b)",
            R"(tttaaaaatvtt...)");
        // The single-quoted string stops at the CR LF. The b after it is in script style, and the
        // closing quote opens a new string that the end tag cuts off.
        row("carriage return and line feed in a script string",
            R"(<script>'a^|b'</script>)",
            R"(ttttttttqqsssqttttttttt)");
        // A NUL and a byte that is not valid UTF-8 stay plain in text and take the style of
        // whatever tag part they fall in.
        row("NUL and Windows-1252 bytes",
            R"(a~@<b~@ c=@>@&amp;)",
            R"(...tttttatvt.eeeee)");
        // clang-format on
    }
    void stylesEveryByte()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(expected.size(), text.size()); // the row itself is well written
        const Styled whole = styleWhole(text);
        QCOMPARE(letters(whole.styles), expected);
        // One recorded state per line start, so styleByLines has a state for every slice after the
        // first.
        QCOMPARE(qsizetype(whole.lineStates.size()), lineStarts(text).size());
        // Colouring slice by slice from those states must give back the one-run letters exactly.
        QCOMPARE(letters(styleByLines(text, whole)), expected);
    }

    // A page that ends inside a construct leaves a state from which the next text goes on in
    // the same construct.
    void stateCarriesOnToTheNextText_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("inside a comment") << page("<!-- a|") << page("b -->c") << QByteArray("ccccc.");
        QTest::newRow("inside a tag") << page("<P|") << page("A=b>c") << QByteArray("atvt.");
        QTest::newRow("inside a quoted value") << page("<P A=\"x|") << page("y\">c") << QByteArray("vvt.");
        QTest::newRow("inside a script") << page("<script>|") << page("var</script>") << QByteArray("kkkttttttttt");
        QTest::newRow("inside a script comment") << page("<script>/*|") << page("x*/y") << QByteArray("mmms");
        QTest::newRow("inside a style sheet") << page("<style>|") << page("p{}</style>") << QByteArray("yyytttttttt");
        QTest::newRow("inside a title") << page("<title>|") << page("<b></title>") << QByteArray("...tttttttt");
        QTest::newRow("inside a document type") << page("<!DOCTYPE|") << page("html>x") << QByteArray("ddddd.");
    }
    void stateCarriesOnToTheNextText()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, next);
        QFETCH(QByteArray, expected);
        const Styled a = styleWhole(first);
        // Each first page ends with its one line feed, so exactly one line start is recorded.
        QCOMPARE(qsizetype(a.lineStates.size()), 1);
        // That line start is the end of the page, so the state noted there must equal the state
        // returned.
        QCOMPARE(a.lineStates.back(), a.end);
        // The next text, coloured from that state, must go on in the same construct: after "<P"
        // and a line feed, "A=b>c" reads as attribute, tag, value, tag and plain text.
        QCOMPARE(letters(styleWhole(next, a.end).styles), expected);
    }

    // Random bytes, weighted towards markup, never make the lexer read or write out of
    // bounds (the sanitizer build checks), always give a known style, and give the same
    // styles line by line as in one run.
    void randomBytesAreStyledSafely()
    {
        // Markup fragments, quote and comment marks, line ends in every form, a NUL, a byte that
        // is not UTF-8, a UTF-8 letter, and the script and style names in mixed case.
        static const QByteArray pieces[] = {"<", ">", "</", "<!--", "-->", "--!>", "<!", "<?", "&", ";", "&#x",
                                            "\"", "'", "`", "=", "/", "/*", "*/", "//", "\\", " ", "\t", "\r",
                                            "\n", "\r\n", QByteArray(1, '\0'), "\x93", "\xc3\xa9", "a", "Z",
                                            "9", "script", "SCRIPT", "style", "StYlE", "amp", "<script>",
                                            "</script>", "<style>", "</style", "var", "x"};
        // A fixed seed makes every run draw the same pages, so a failure repeats.
        QRandomGenerator rng(20261214);
        for (int round = 0; round < 3000; ++round) {
            QByteArray text;
            // Up to 199 pieces, so empty pages are drawn too.
            const int count = int(rng.bounded(200));
            for (int k = 0; k < count; ++k) {
                // About one piece in eight is a single byte of any value instead of a fragment.
                if (rng.bounded(8) == 0)
                    text += char(rng.bounded(256));
                else
                    text += pieces[rng.bounded(int(std::size(pieces)))];
            }
            // About one round in eight starts from any 16-bit state value, whether or not the
            // lexer could reach it; the rest start from 0.
            const HtmlLexState start = HtmlLexState(rng.bounded(8) == 0 ? rng.bounded(65536) : 0);
            Styled whole;
            whole.styles.resize(text.size());
            whole.end = styleHtml(text, start, whole.styles.data(), &whole.lineStates);
            for (const char s : whole.styles)
                QVERIFY2(uchar(s) < kHtmlStyleCount, text.toPercentEncoding().constData());
            // styleByLines always begins its first slice at kHtmlStartState, so this comparison is
            // made only when the run began there too.
            if (start == kHtmlStartState)
                QVERIFY2(styleByLines(text, whole) == whole.styles, text.toPercentEncoding().constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestHtmlLexer)
#include "tst_htmllexer.moc"
