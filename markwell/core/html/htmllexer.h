#pragma once
// Colouring of HTML source: a state machine that gives every byte of a page one style, fast
// enough for a whole 50 MB page in a fraction of a second. Window-free; the text control
// keeps the state at each line start, so colouring can resume at any line.

#include <QByteArrayView>

#include <vector>

// The styles given to the bytes; the values are the editing surface's style numbers.
enum class HtmlStyle : unsigned char {
    Text,          // text between tags, and anything that is not markup
    Tag,           // "<", "</", the element's name, ">", "/", "=", spaces inside a tag
    Attribute,     // an attribute's name
    Value,         // an attribute's value, quoted or not, quotes included
    Entity,        // &amp; &#169; &#xA9;
    Comment,       // <!-- ... -->
    Declaration,   // <!DOCTYPE ...>, other <! ... > and <? ... >
    Script,        // the body of a SCRIPT element
    ScriptKeyword, // a keyword of the script
    ScriptString,  // a quoted string of the script
    ScriptNumber,  // a number of the script
    ScriptComment, // a comment of the script
    StyleSheet,    // the body of a STYLE element
};
constexpr int kHtmlStyleCount = int(HtmlStyle::StyleSheet) + 1;

// Where the lexer stands between two bytes, packed small enough to keep one per line. A run
// that starts at a line start with the state the previous run left there gives the same
// styles as one run over both.
using HtmlLexState = quint16;
constexpr HtmlLexState kHtmlStartState = 0;

// Styles `text` from `state`, writing one style per byte into `styles` (as many bytes as the
// text). For each line end in the text (LF, CR LF or a lone CR) the state at the start of the
// following line is appended to `lineStates`, when given. Returns the state after the last
// byte. Runs should start at a line start: a run that starts inside a line may read a tag or
// an ending differently, since markup is recognised by looking ahead within the line.
HtmlLexState styleHtml(QByteArrayView text, HtmlLexState state, char *styles,
                       std::vector<HtmlLexState> *lineStates = nullptr);
