/*
 * Tests the HTML tag functions matchTag, contextAt, endTagCompletion and endTagForStartTag. Each
 * case is written as HTML with markers, and marked turns it into plain UTF-8 bytes plus the caret
 * and partner offsets. Every check then runs through everySplit, which hands the text over as two
 * pieces cut at each possible place, so an answer must not change with where the cut falls. The
 * match test also checks that partners point at each other. bound checks the optional read limit.
 */
#include "core/html/tagmatch.h"

#include <QtTest>

// Registering TagContext lets it serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TagContext)

namespace {

// A case is written with "|" where the caret stands and "@" where the expected partner tag
// starts; both are taken out of the text.
struct Marked {
    QByteArray text;
    // Both offsets count bytes of text; -1 stays when the marker is absent, and for partner that
    // means no partner is expected.
    qsizetype caret = -1;
    qsizetype partner = -1;
};

// Each marker records the current length of text, i.e. the offset of the byte that follows it.
// E.g. "<|div>x@</div>" gives "<div>x</div>" with caret 1 and partner 6. Multi-byte UTF-8
// characters use only bytes of 0x80 and above, so they never match a marker, and an é counts as
// two bytes.
Marked marked(const QString &source)
{
    Marked m;
    for (const char c : source.toUtf8()) {
        if (c == '|')
            m.caret = m.text.size();
        else if (c == '@')
            m.partner = m.text.size();
        else
            m.text.append(c);
    }
    return m;
}

// The same text handed over in two pieces, split at every place: questions near the split
// must read across it.
template <typename Check>
void everySplit(const QByteArray &text, Check check)
{
    // The cut runs from 0 to size inclusive, so each end gives one case with an empty piece.
    for (qsizetype split = 0; split <= text.size(); ++split) {
        // The views point into text, which must outlive each call of check.
        const TagText pieces{QByteArrayView(text).first(split), QByteArrayView(text).sliced(split)};
        check(pieces, split);
        // A failing QVERIFY or QCOMPARE only returns from the check lambda; stopping here leaves
        // the first failing cut as the only one reported.
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

class TestTagMatch : public QObject
{
    Q_OBJECT
private slots:
    void match_data()
    {
        QTest::addColumn<QString>("html");
        // inTag says whether the caret is in a tag at all; rows without "@" expect no partner.
        QTest::addColumn<bool>("inTag");

        // Traced: the text becomes "<div><b>x</b></div>" with caret 1 and partner 13, the '<' of
        // "</div>".
        QTest::newRow("start tag finds its end tag") << "<|div><b>x</b>@</div>" << true;
        QTest::newRow("end tag finds its start tag") << "@<div><b>x</b></d|iv>" << true;
        QTest::newRow("nested elements of one name, outer") << "<|div><div></div>@</div>" << true;
        QTest::newRow("nested elements of one name, inner") << "<div>@<div><|/div></div>" << true;
        // A caret just before '<' or just behind '>' belongs to that tag; between two tags, the
        // next one takes it.
        QTest::newRow("caret before the <") << "|<b>x@</b>" << true;
        QTest::newRow("caret behind the >") << "@<b>x</b>|" << true;
        QTest::newRow("caret between two tags belongs to the next") << "@<b><i>x</i>|</b>" << true;
        QTest::newRow("names compare without case") << "<|DIV>x@</div>" << true;
        QTest::newRow("caret in a value is in the tag") << "<a title=\"a>|b\">x@</a>" << true;
        QTest::newRow("values with > quoted either way") << "<|a title=\"a>b\" alt='c>d'>x@</a>" << true;
        QTest::newRow("non-ASCII text between") << QStringLiteral("<|p>caf\u00E9 \U0001F600@</p>") << true;

        // These rows find the tag but expect no partner, so partner.start must be -1.
        QTest::newRow("void element has no partner") << "<|br><p>x</p>" << true;
        QTest::newRow("void elements inside are passed") << "<|p>a<br>b<img src=x><wbr/><INPUT>@</p>" << true;
        QTest::newRow("end tag of a void element is stray") << "<br>x</|br>" << true;

        QTest::newRow("comment between is passed") << "<|div><!-- </div> -->@</div>" << true;
        // With inTag false, no tag may be found, and with no "@" there is no partner either.
        QTest::newRow("tag inside a comment is not a tag") << "<!-- <d|iv> --></div>" << false;
        QTest::newRow("doctype is no tag") << "<!DOC|TYPE html><p>" << false;
        QTest::newRow("script content is passed") << "<|div><script>if (a</div>) s=\"</div>\";</script>@</div>" << true;
        QTest::newRow("tag inside a script is not a tag") << "<script>x='<|b>'</script></b>" << false;
        QTest::newRow("style content is passed") << "<|p><style>p>b{}</p></style>@</p>" << true;
        QTest::newRow("script end tag finds its start") << "@<SCRIPT>a<b</script|>" << true;

        // These rows set the implied-end rules. An element ended by a following tag has no
        // partner. An end tag after such an ending pairs with the last start tag still open.
        QTest::newRow("P with its end tag") << "<|p>one@</p>" << true;
        QTest::newRow("P ended by the next P") << "<|p>one<p>two" << true;
        QTest::newRow("P ended by a block; its end tag is stray") << "<|p>one<div>x</div></p>" << true;
        QTest::newRow("P end tag after an implied one") << "<p>one@<p>two</|p>" << true;
        QTest::newRow("LI ended by the next LI") << "<ul><|li>a<li>b</ul>" << true;
        QTest::newRow("LI end tag finds the last LI") << "<ul><li>a@<li>b</l|i></ul>" << true;
        QTest::newRow("nested list keeps the outer LI open") << "<ul><|li>a<ul><li>b</ul>@</li></ul>" << true;
        QTest::newRow("TD ended by the next TD") << "<tr><|td>a<td>b</tr>" << true;
        QTest::newRow("TR end tag across implied cells") << "<table>@<tr><td>a<th>b</t|r></table>" << true;
        QTest::newRow("TR ended by the next TR") << "<table><|tr><td>a<tr><td>b</table>" << true;
        QTest::newRow("table end closes its rows") << "@<table><tr><td>a</tab|le>" << true;
        QTest::newRow("OPTION ended by the next OPTION") << "<select><|option>a<option>b</select>" << true;
        QTest::newRow("DT ended by DD") << "<dl><|dt>a<dd>b</dl>" << true;
        QTest::newRow("DD end tag after DT") << "<dl><dt>a@<dd>b</d|d></dl>" << true;
        QTest::newRow("outer end tag closes an open inner element") << "<div><|b>x</div>" << true;
        QTest::newRow("outer end tag finds its start over an open inner one") << "@<div><b>x</d|iv>" << true;
        QTest::newRow("stray end tag has no partner") << "<div></sp|an></div>" << true;

        // The caret stands in text or in an unfinished tag, so no tag may be found.
        QTest::newRow("caret in text") << "<b>x|y</b>" << false;
        QTest::newRow("a < in text is no tag") << "a <| b <p>" << false;
        QTest::newRow("unclosed tag at the end") << "<div |class" << false;
        // The text is empty with caret 0, and the only cut is at 0.
        QTest::newRow("empty text") << "|" << false;
    }
    void match()
    {
        QFETCH(QString, html);
        QFETCH(bool, inTag);
        const Marked m = marked(html);
        everySplit(m.text, [&](const TagText &text, qsizetype split) {
            const TagMatch match = matchTag(text, m.caret);
            // The message names the cut, so a failure shows which split broke the answer.
            QVERIFY2(match.tag.isValid() == inTag, qPrintable(QStringLiteral("split at %1").arg(split)));
            if (inTag) {
                // tag.end is one past the '>', so a caret right behind it equals end and still
                // counts as in the tag.
                QVERIFY(match.tag.start <= m.caret && m.caret <= match.tag.end);
                QCOMPARE(m.text.at(match.tag.start), '<');
                QCOMPARE(m.text.at(match.tag.end - 1), '>');
            }
            // This compare also runs when no partner is expected: the missing partner must then
            // report start -1.
            QCOMPARE(match.partner.start, m.partner);
            if (match.partner.isValid()) {
                // Partners are each other's: an end tag answers a start tag and back.
                QCOMPARE(match.partner.closing, !match.tag.closing);
                // Asking again from the partner's '<' must lead back to this tag; a caret before
                // '<' belongs to the tag that follows.
                QCOMPARE(matchTag(text, match.partner.start).partner.start, match.tag.start);
                // nameStart and nameEnd form a half-open range; the names are compared lowercased
                // because tag names ignore case.
                const QByteArray name = m.text.mid(match.tag.nameStart, match.tag.nameEnd - match.tag.nameStart);
                const QByteArray partnerName = m.text.mid(match.partner.nameStart, match.partner.nameEnd - match.partner.nameStart);
                QCOMPARE(name.toLower(), partnerName.toLower());
            }
        });
    }

    void context_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<TagContext>("context");

        // A caret right before or behind a tag, outside its angle brackets, counts as text.
        QTest::newRow("text") << "<p>a|b</p>" << TagContext::Text;
        QTest::newRow("before a tag") << "<p>a|</p>" << TagContext::Text;
        QTest::newRow("behind a tag") << "<p>|a" << TagContext::Text;
        QTest::newRow("in a start tag's name") << "<d|iv>" << TagContext::Tag;
        QTest::newRow("before the > of a tag") << "<div class=a |>" << TagContext::Tag;
        QTest::newRow("in an end tag") << "</d|iv>" << TagContext::Tag;
        QTest::newRow("in a double-quoted value") << "<a href=\"x|y\">" << TagContext::Value;
        QTest::newRow("in a single-quoted value") << "<a href='x>|y'>" << TagContext::Value;
        QTest::newRow("in an unquoted value") << "<a href=x|y>" << TagContext::Value;
        // A quoted '>' does not end the tag, so the caret behind the closing quote is still in the
        // tag.
        QTest::newRow("behind a value with >") << "<a href=\"x>y\"|>" << TagContext::Tag;
        QTest::newRow("behind a value, after its tag") << "<a href=\"x>y\">|t" << TagContext::Text;
        QTest::newRow("in a comment") << "<!-- a |b -->" << TagContext::Comment;
        QTest::newRow("in a comment holding a tag") << "<!-- <b>|</b> -->" << TagContext::Comment;
        QTest::newRow("in a comment left open") << "<!-- a <p>|" << TagContext::Comment;
        QTest::newRow("behind a comment") << "<!-- a -->|" << TagContext::Text;
        // A doctype is reported as Comment, not as Tag.
        QTest::newRow("in a doctype") << "<!DOCTYPE |html>" << TagContext::Comment;
        QTest::newRow("in a script") << "<script>if (a |< b)</script>" << TagContext::RawText;
        QTest::newRow("in a script, at its start") << "<script>|</script>" << TagContext::RawText;
        QTest::newRow("in a script left open") << "<script>x|" << TagContext::RawText;
        QTest::newRow("in a style, mixed case") << "<STYLE>p |{}</Style>" << TagContext::RawText;
        QTest::newRow("behind a script") << "<script>a</script>|" << TagContext::Text;
        // Textarea content counts as RawText, like script and style content, so the tags inside it
        // are not tags.
        QTest::newRow("in a textarea") << "<textarea><b>|</textarea>" << TagContext::RawText;
    }
    void context()
    {
        QFETCH(QString, html);
        QFETCH(TagContext, context);
        const Marked m = marked(html);
        everySplit(m.text, [&](const TagText &text, qsizetype) {
            QCOMPARE(contextAt(text, m.caret), context);
        });
    }

    // The caret stands behind a just-typed "</".
    void typedEndTagIsCompleted_data()
    {
        QTest::addColumn<QString>("html");
        // completion is what to insert at the caret, the open element's name followed by '>', or
        // an empty array when nothing should be added.
        QTest::addColumn<QByteArray>("completion");

        QTest::newRow("innermost open element") << "<div><b>x</|" << QByteArray("b>");
        QTest::newRow("after a closed inner element") << "<div><b>x</b></|" << QByteArray("div>");
        // The name is completed in the case of its start tag.
        QTest::newRow("the start tag's own case") << "<TD>x</|" << QByteArray("TD>");
        QTest::newRow("void elements are passed") << "<p>a<br><img src=x></|" << QByteArray("p>");
        QTest::newRow("second LI after an implied end") << "<ul><li>a<li>b</|" << QByteArray("li>");
        QTest::newRow("list after its LI ended") << "<ul><li>a</li></|" << QByteArray("ul>");
        QTest::newRow("row after implied cells") << "<tr><td>a<td>b</td><td>c</td></|" << QByteArray("tr>");
        QTest::newRow("value with > before") << "<a title=\"x>y\">t</|" << QByteArray("a>");
        QTest::newRow("comment before is passed") << "<i><!-- <b> --></|" << QByteArray("i>");
        QTest::newRow("script before is passed") << "<i><script>'<b>'</script></|" << QByteArray("i>");
        QTest::newRow("text follows the caret") << "<em>x</| more" << QByteArray("em>");

        // Once a block has ended the P, nothing is open, so there is nothing to complete.
        QTest::newRow("P ended by a block: nothing open") << "<p>a<div>b</div></|" << QByteArray();
        QTest::newRow("nothing open") << "a</|" << QByteArray();
        QTest::newRow("inside a comment") << "<div><!-- </| -->" << QByteArray();
        QTest::newRow("inside a comment left open") << "<div><!-- </|" << QByteArray();
        QTest::newRow("inside a script") << "<div><script>a</|\n</script>" << QByteArray();
        QTest::newRow("inside a style") << "<div><style>a</|" << QByteArray();
        QTest::newRow("inside a value") << "<div><a title=\"</|\">" << QByteArray();
        // Nothing is completed when a name or '>' already follows the caret, or when no '<' comes
        // before the slash.
        QTest::newRow("a name follows already") << "<div></|div>" << QByteArray();
        QTest::newRow("a > follows already") << "<div></|>" << QByteArray();
        QTest::newRow("only a slash typed") << "<div>/|" << QByteArray();
        QTest::newRow("a slash typed after text") << "<div>x/|" << QByteArray();
    }
    void typedEndTagIsCompleted()
    {
        QFETCH(QString, html);
        QFETCH(QByteArray, completion);
        const Marked m = marked(html);
        everySplit(m.text, [&](const TagText &text, qsizetype) {
            QCOMPARE(endTagCompletion(text, m.caret), completion);
        });
    }

    // The caret stands behind a just-typed ">".
    void startTagGetsItsEndTag_data()
    {
        QTest::addColumn<QString>("html");
        // endTag is the whole end tag to insert behind the caret, or empty when none is due.
        QTest::addColumn<QByteArray>("endTag");

        QTest::newRow("in the tag's own case") << "<TD>|" << QByteArray("</TD>");
        QTest::newRow("after attributes with >") << "<div class=\"a>b\" id=c>|" << QByteArray("</div>");
        QTest::newRow("before text") << "<p>|text" << QByteArray("</p>");
        QTest::newRow("script start tag") << "<script>|" << QByteArray("</script>");

        // Void elements, self-closed tags and end tags get no end tag.
        QTest::newRow("void element") << "<br>|" << QByteArray();
        QTest::newRow("void element in capitals") << "<IMG src=a>|" << QByteArray();
        QTest::newRow("self-closed") << "<span/>|" << QByteArray();
        QTest::newRow("end tag") << "<p></p>|" << QByteArray();
        QTest::newRow("inside a comment") << "<!-- <b>| -->" << QByteArray();
        QTest::newRow("inside a script") << "<script>s='<b>|'</script>" << QByteArray();
        QTest::newRow("inside a value") << "<a title=\"<b>|\">" << QByteArray();
        QTest::newRow("a > in text") << "a >|" << QByteArray();
        // An end tag already following the caret, even in another case, means none is added.
        QTest::newRow("end tag there already") << "<P>|</p>" << QByteArray();
    }
    void startTagGetsItsEndTag()
    {
        QFETCH(QString, html);
        QFETCH(QByteArray, endTag);
        const Marked m = marked(html);
        everySplit(m.text, [&](const TagText &text, qsizetype) {
            QCOMPARE(endTagForStartTag(text, m.caret), endTag);
        });
    }

    // Nothing farther than the limit is read: a partner or an open element past it is not
    // found; within it, it is.
    void bound()
    {
        // pair is 5 + 200 + 6 = 211 bytes, and its end tag starts at 205.
        const QByteArray filler(200, 'x');
        const QByteArray pair = "<div>" + filler + "</div>";
        // The whole text is the first piece and the second is empty, so the limit is the only
        // bound tested here.
        const TagText text{pair, {}};
        const qsizetype endTag = pair.size() - 6;
        // With limit 100 neither tag reaches the other across the 200 filler bytes, in either
        // direction; with 300 each finds its partner, at 205 and at 0.
        QVERIFY(!matchTag(text, 1, 100).partner.isValid());
        QVERIFY(!matchTag(text, endTag + 1, 100).partner.isValid());
        QCOMPARE(matchTag(text, 1, 300).partner.start, endTag);
        QCOMPARE(matchTag(text, endTag + 1, 300).partner.start, 0);

        // open is 207 bytes, and the caret stands at its end behind "</"; the start tag lies over
        // 200 bytes back, past a limit of 100 but within 300.
        const QByteArray open = "<div>" + filler + "</";
        const TagText typed{open, {}};
        QCOMPARE(endTagCompletion(typed, open.size(), 100), QByteArray());
        QCOMPARE(endTagCompletion(typed, open.size(), 300), QByteArray("div>"));
    }
};

QTEST_GUILESS_MAIN(TestTagMatch)
#include "tst_tagmatch.moc"
