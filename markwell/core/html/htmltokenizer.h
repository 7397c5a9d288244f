#pragma once
// The one tokenizer of HTML: the lexer's state machine read as tokens with byte ranges over
// the document's UTF-8 bytes. Colouring (styleHtml), tag matching and the questions of
// htmlquery.h all run this machine, so they agree on where tags, attributes, values and text
// are. Which elements hold raw text comes from the element table (htmlelements.h).

#include "core/html/htmllexer.h"

#include <QByteArrayView>

#include <array>

enum class HtmlTokenKind : unsigned char {
    Text,           // text between tags, and a "<" or "&" that starts nothing
    Entity,         // &amp; &#169; &#xA9;
    TagOpen,        // "<" of a start tag, "</" of an end tag
    TagName,
    TagSpace,       // spaces, "=" and "/" between the parts of a tag
    AttributeName,
    AttributeValue, // quoted or not, quotes included
    TagClose,       // ">"
    Comment,        // <!-- ... --> whole
    Declaration,    // <!DOCTYPE ...>, other <! ... > and <? ... >
    RawText,        // the body of XMP, PLAINTEXT, TITLE and TEXTAREA (entities in the last two apart)
    Script,         // the body of a SCRIPT element, outside the parts below
    ScriptKeyword,
    ScriptString,
    ScriptNumber,
    ScriptComment,
    StyleSheet,     // the body of a STYLE element
};

// Whether a token is part of a raw-text body (the element's content, read as text).
inline bool isRawTextToken(HtmlTokenKind kind)
{
    return kind >= HtmlTokenKind::RawText;
}
// Whether a token is part of a tag, from its "<" to its ">".
inline bool isTagToken(HtmlTokenKind kind)
{
    return kind >= HtmlTokenKind::TagOpen && kind <= HtmlTokenKind::TagClose;
}

struct HtmlToken {
    HtmlTokenKind kind = HtmlTokenKind::Text;
    qsizetype start = 0; // byte offsets into the text given to the tokenizer
    qsizetype end = 0;
};

namespace htmldetail {
// Where the machine stands in its text; the machine itself is in htmlmachine.h.
struct LexPosition {
    const unsigned char *text = nullptr;
    qsizetype size = 0;
    qsizetype at = 0;
    unsigned mode = 0;
    unsigned element = 0; // 1 + the index in the element table of the start tag being read or raw body
    unsigned part = 0;    // where a script stands
};
} // namespace htmldetail

// Reads the tokens of `text` one by one, from `state` (kHtmlStartState at a document's start,
// or a state styleHtml noted at a line start). Adjacent pieces of one token are joined: a
// comment, value or text across lines is one token; two entities or comments side by side
// are two. Copyable, so a reader can look ahead on a copy.
class HtmlTokenizer
{
public:
    explicit HtmlTokenizer(QByteArrayView text, HtmlLexState state = kHtmlStartState);

    // The next token; false at the end of the text.
    bool next(HtmlToken &token);
    // The state after the bytes read so far (after the last token once next() returned false).
    HtmlLexState state() const;

private:
    htmldetail::LexPosition m_at;
    // A step of the machine yields at most a few tokens; they wait here.
    std::array<HtmlToken, 8> m_queue;
    int m_head = 0;
    int m_count = 0;
    HtmlToken m_current;
    bool m_hasCurrent = false;
    friend struct HtmlTokenSink;
};

// What a lexer state says about the place it stands in.
enum class HtmlPlace : unsigned char {
    Text,    // between tags
    Tag,     // inside a tag, outside its attribute values
    Value,   // inside an attribute value
    Comment, // inside a comment, a doctype or another declaration
    RawText, // inside a script, style, textarea, title, xmp or plaintext element
};
HtmlPlace htmlPlaceOfState(HtmlLexState state);
