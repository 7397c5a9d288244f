#pragma once
// The lexer's state machine, shared by colouring (htmllexer.cpp) and the tokenizer
// (htmltokenizer.cpp). It hands every byte, in order, to a sink as pieces of tokens:
//   void piece(HtmlTokenKind kind, qsizetype from, qsizetype to, bool fresh)
//       bytes [from, to) of a token of `kind`; `fresh` when they start a new token rather than
//       go on with the previous piece of the same kind;
//   bool full() const
//       whether the machine should pause after its current step (the tokenizer has tokens
//       waiting); colouring never pauses.
// Internal to core/html: only the two readers above include it.

#include "core/html/htmlelements.h"
#include "core/html/htmltokenizer.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace htmldetail {

// What the machine is reading. Only the modes that can hold across a line end matter between
// lines; the others last within a line (or to the end of a run that stops inside one).
enum Mode : unsigned {
    TextMode,
    TagNameMode,
    InTagMode,
    AttributeNameMode,
    AfterAttributeNameMode,
    BeforeValueMode,
    DoubleValueMode,
    SingleValueMode,
    BareValueMode,
    CommentMode,
    DeclarationMode,
    ScriptMode,
    StyleSheetMode,
    RawTextMode,          // XMP: up to its end tag, nothing inside but text
    EscapableRawTextMode, // TITLE, TEXTAREA: up to the end tag, entities still entities
    PlainTextMode,        // PLAINTEXT: text to the end
};

// Where a script stands.
enum ScriptPart : unsigned { Code, BlockComment, TemplateString, SingleString, DoubleString, LineComment };

// The state packs the mode (4 bits), the element (8 bits) and the script part (3 bits).
constexpr HtmlLexState pack(unsigned mode, unsigned element, unsigned part)
{
    return HtmlLexState(mode | element << 4 | part << 12);
}

inline LexPosition unpack(QByteArrayView text, HtmlLexState state)
{
    LexPosition p;
    p.text = reinterpret_cast<const unsigned char *>(text.data());
    p.size = text.size();
    p.mode = state & 0xf;
    p.element = (state >> 4) & 0xff;
    p.part = (state >> 12) & 0x7;
    // A state from elsewhere (a damaged store) starts over as text rather than misread.
    const bool rawMode = p.mode >= ScriptMode && p.mode <= EscapableRawTextMode;
    if (p.element > htmlElements().size() || p.part > LineComment
        || (p.element > 0 && !htmlElements()[p.element - 1].isRawText()) || (rawMode && p.element == 0)) {
        p.mode = TextMode;
        p.element = 0;
        p.part = Code;
    }
    return p;
}

// Byte classes, one table lookup each.
enum : unsigned char {
    SpaceClass = 1,       // space, tab, line ends, form feed
    LineEndClass = 2,     // CR, LF
    TextStopClass = 4,    // what ends a run of plain text: < & CR LF
    NameEndClass = 8,     // what ends a tag name or a bare value: spaces, / >
    IdentifierClass = 16, // letters, digits, _ $ and every byte of a multi-byte character
    LetterClass = 32,     // ASCII letters
    DigitClass = 64,
    RawStopClass = 128,   // what ends a run of raw text: < CR LF
};

constexpr std::array<unsigned char, 256> makeClasses()
{
    std::array<unsigned char, 256> c{};
    for (unsigned char s : {' ', '\t', '\n', '\r', '\f'})
        c[s] |= SpaceClass | NameEndClass;
    c['\n'] |= LineEndClass | TextStopClass | RawStopClass;
    c['\r'] |= LineEndClass | TextStopClass | RawStopClass;
    c['<'] |= TextStopClass | RawStopClass;
    c['&'] |= TextStopClass;
    c['/'] |= NameEndClass;
    c['>'] |= NameEndClass;
    for (int b = 'a'; b <= 'z'; ++b)
        c[b] |= LetterClass | IdentifierClass;
    for (int b = 'A'; b <= 'Z'; ++b)
        c[b] |= LetterClass | IdentifierClass;
    for (int b = '0'; b <= '9'; ++b)
        c[b] |= DigitClass | IdentifierClass;
    c['_'] |= IdentifierClass;
    c['$'] |= IdentifierClass;
    for (int b = 0x80; b < 0x100; ++b)
        c[b] |= IdentifierClass;
    return c;
}
inline constexpr std::array<unsigned char, 256> kClasses = makeClasses();

inline bool is(unsigned char byte, unsigned char cls)
{
    return kClasses[byte] & cls;
}

// The script's keywords and literal names, sorted.
inline constexpr std::string_view kScriptKeywords[] = {
    "async",    "await",    "break",      "case",   "catch",  "class",     "const",  "continue", "debugger",
    "default",  "delete",   "do",         "else",   "export", "extends",   "false",  "finally",  "for",
    "function", "if",       "import",     "in",     "instanceof", "let",   "new",    "null",     "of",
    "return",   "static",   "super",      "switch", "this",   "throw",     "true",   "try",      "typeof",
    "undefined", "var",     "void",       "while",  "with",   "yield",
};

inline bool isScriptKeyword(const unsigned char *p, qsizetype length)
{
    if (length < 2 || length > 10)
        return false;
    const std::string_view word(reinterpret_cast<const char *>(p), size_t(length));
    return std::binary_search(std::begin(kScriptKeywords), std::end(kScriptKeywords), word);
}

using K = HtmlTokenKind;

template <class Sink>
class Machine
{
public:
    Machine(LexPosition &at, Sink &sink, std::vector<HtmlLexState> *lineStates = nullptr)
        : m_t(at.text)
        , m_n(at.size)
        , m_i(at.at)
        , m_mode(at.mode)
        , m_element(at.element)
        , m_part(at.part)
        , m_at(at)
        , m_sink(sink)
        , m_lines(lineStates)
    {
        if (m_element > 0)
            m_endName = htmlElements()[m_element - 1].name;
    }

    // Reads on to the end of the text, or until the sink is full; keeps the place in `at`.
    void run()
    {
        while (m_i < m_n && !m_sink.full()) {
            switch (m_mode) {
            case TextMode:
                text();
                break;
            case CommentMode:
                comment();
                break;
            case DeclarationMode:
                declaration();
                break;
            case ScriptMode:
                script();
                break;
            case StyleSheetMode:
            case RawTextMode:
            case EscapableRawTextMode:
            case PlainTextMode:
                rawText();
                break;
            default:
                inTag();
                break;
            }
        }
        m_at.at = m_i;
        m_at.mode = m_mode;
        m_at.element = m_element;
        m_at.part = m_part;
    }

    HtmlLexState state() const { return pack(m_mode, m_element, m_part); }

private:
    [[gnu::always_inline]] void put(K kind, bool fresh = false)
    {
        m_sink.piece(kind, m_i, m_i + 1, fresh);
        ++m_i;
    }
    [[gnu::always_inline]] void fillTo(qsizetype to, K kind, bool fresh = false)
    {
        m_sink.piece(kind, m_i, to, fresh);
        m_i = to;
    }
    // The line-end byte at the current position; notes the state after the line end (CR LF
    // is one line end, noted at its LF).
    void lineEnd(K kind)
    {
        const unsigned char c = m_t[m_i];
        put(kind);
        if (m_lines && (c == '\n' || m_i >= m_n || m_t[m_i] != '\n'))
            m_lines->push_back(state());
    }
    // Whether the bytes at `at` spell `name` in either case, followed by the end of a tag name
    // or by the end of the run.
    bool nameAt(qsizetype at, std::string_view name) const
    {
        const qsizetype len = qsizetype(name.size());
        if (at + len > m_n)
            return false;
        for (qsizetype k = 0; k < len; ++k) {
            if ((m_t[at + k] | 0x20) != static_cast<unsigned char>(name[size_t(k)]))
                return false;
        }
        return at + len == m_n || is(m_t[at + len], NameEndClass);
    }
    qsizetype entityLength() const;
    // The name of a tag from `from`: its end, and the tag's name is put out.
    void tagName()
    {
        qsizetype j = m_i;
        while (j < m_n && !is(m_t[j], NameEndClass))
            ++j;
        fillTo(j, K::TagName, true);
        m_mode = InTagMode;
    }

    void text();
    void entityOr(K kind);
    void markupOpening();
    void inTag();
    void comment();
    void declaration();
    void script();
    void rawText();
    void endTagOfBody();

    const unsigned char *m_t;
    qsizetype m_n;
    qsizetype m_i;
    unsigned m_mode;
    unsigned m_element;
    unsigned m_part;
    std::string_view m_endName; // the raw-text element's name, in lower case
    LexPosition &m_at;
    Sink &m_sink;
    std::vector<HtmlLexState> *m_lines;
};

// &name; &#123; &#x7B; (with the semicolon); 0 when the ampersand starts none.
template <class Sink>
qsizetype Machine<Sink>::entityLength() const
{
    qsizetype j = m_i + 1;
    qsizetype first;
    if (j < m_n && m_t[j] == '#') {
        ++j;
        const bool hex = j < m_n && (m_t[j] | 0x20) == 'x';
        if (hex)
            ++j;
        first = j;
        while (j < m_n && (is(m_t[j], DigitClass) || (hex && (m_t[j] | 0x20) >= 'a' && (m_t[j] | 0x20) <= 'f')))
            ++j;
    } else {
        first = j;
        while (j < m_n && (is(m_t[j], LetterClass) || is(m_t[j], DigitClass)))
            ++j;
    }
    return j > first && j < m_n && m_t[j] == ';' ? j + 1 - m_i : 0;
}

// At an "&": an entity, or a byte of `kind`.
template <class Sink>
void Machine<Sink>::entityOr(K kind)
{
    if (const qsizetype len = entityLength())
        fillTo(m_i + len, K::Entity, true);
    else
        put(kind);
}

template <class Sink>
void Machine<Sink>::text()
{
    qsizetype j = m_i;
    while (j < m_n && !is(m_t[j], TextStopClass))
        ++j;
    fillTo(j, K::Text);
    if (m_i == m_n)
        return;
    switch (m_t[m_i]) {
    case '&':
        entityOr(K::Text);
        return;
    case '<':
        markupOpening();
        return;
    default:
        lineEnd(K::Text);
    }
}

// At a "<" in text: a start or end tag, a comment, a declaration, or just a "<".
template <class Sink>
void Machine<Sink>::markupOpening()
{
    const qsizetype rest = m_n - m_i;
    const unsigned char next = rest > 1 ? m_t[m_i + 1] : 0;
    if (is(next, LetterClass)) {
        put(K::TagOpen, true);
        const qsizetype from = m_i;
        qsizetype j = from;
        while (j < m_n && !is(m_t[j], NameEndClass))
            ++j;
        // Whether the element's body is raw text: the table is asked only for names that may be.
        m_element = 0;
        if (htmlMayBeRawText(next, j - from)) {
            if (const HtmlElement *e = htmlElement(QByteArrayView(m_t + from, j - from)); e && e->isRawText())
                m_element = unsigned(e - htmlElements().data()) + 1;
        }
        fillTo(j, K::TagName, true);
        m_mode = InTagMode;
    } else if (next == '/' && rest > 2 && is(m_t[m_i + 2], LetterClass)) {
        fillTo(m_i + 2, K::TagOpen, true);
        m_element = 0;
        tagName();
    } else if (next == '!' && rest > 3 && m_t[m_i + 2] == '-' && m_t[m_i + 3] == '-') {
        // "<!-->" and "<!--->" are whole, empty comments.
        if (rest > 4 && m_t[m_i + 4] == '>') {
            fillTo(m_i + 5, K::Comment, true);
        } else if (rest > 5 && m_t[m_i + 4] == '-' && m_t[m_i + 5] == '>') {
            fillTo(m_i + 6, K::Comment, true);
        } else {
            fillTo(m_i + 4, K::Comment, true);
            m_mode = CommentMode;
        }
    } else if (next == '!' || next == '?') {
        fillTo(m_i + 2, K::Declaration, true);
        m_mode = DeclarationMode;
    } else {
        put(K::Text);
    }
}

// Inside a tag: its name, attribute names, values and the spaces between them.
template <class Sink>
void Machine<Sink>::inTag()
{
    const unsigned char c = m_t[m_i];
    switch (m_mode) {
    case TagNameMode:
        tagName();
        return;
    case AttributeNameMode: {
        qsizetype j = m_i;
        while (j < m_n && !is(m_t[j], NameEndClass) && m_t[j] != '=')
            ++j;
        fillTo(j, K::AttributeName);
        m_mode = AfterAttributeNameMode;
        return;
    }
    case DoubleValueMode:
    case SingleValueMode: {
        // An unclosed quote runs on to the next quote, lines later, as browsers read it.
        const unsigned char quote = m_mode == DoubleValueMode ? '"' : '\'';
        qsizetype j = m_i;
        while (j < m_n && m_t[j] != quote && !is(m_t[j], LineEndClass))
            ++j;
        fillTo(j, K::AttributeValue);
        if (m_i == m_n)
            return;
        if (m_t[m_i] == quote) {
            put(K::AttributeValue);
            m_mode = InTagMode;
        } else {
            lineEnd(K::AttributeValue);
        }
        return;
    }
    case BareValueMode: {
        qsizetype j = m_i;
        while (j < m_n && !is(m_t[j], SpaceClass) && m_t[j] != '>')
            ++j;
        fillTo(j, K::AttributeValue, true);
        m_mode = InTagMode;
        return;
    }
    default:
        break;
    }
    // Between the parts of a tag.
    if (is(c, SpaceClass)) {
        if (is(c, LineEndClass))
            lineEnd(K::TagSpace);
        else
            put(K::TagSpace);
        return;
    }
    if (c == '>') {
        put(K::TagClose, true);
        m_mode = TextMode;
        m_part = Code;
        if (m_element > 0) {
            const HtmlElement &e = htmlElements()[m_element - 1];
            m_endName = e.name;
            m_mode = e.language == HtmlBodyLanguage::Script       ? ScriptMode
                : e.language == HtmlBodyLanguage::StyleSheet      ? StyleSheetMode
                : e.content == HtmlContent::EscapableRawText      ? EscapableRawTextMode
                : e.content == HtmlContent::PlainText             ? PlainTextMode
                                                                  : RawTextMode;
            // Only a body keeps its element; PLAINTEXT's body never ends.
            if (m_mode == PlainTextMode)
                m_element = 0;
        }
        return;
    }
    if (m_mode == BeforeValueMode) {
        if (c == '"' || c == '\'') {
            put(K::AttributeValue, true);
            m_mode = c == '"' ? DoubleValueMode : SingleValueMode;
        } else {
            m_mode = BareValueMode;
        }
        return;
    }
    if (c == '/') {
        put(K::TagSpace);
        m_mode = InTagMode;
        return;
    }
    if (c == '=' && m_mode == AfterAttributeNameMode) {
        put(K::TagSpace);
        m_mode = BeforeValueMode;
        return;
    }
    // A new attribute's name; its first byte may be anything, "=" included.
    put(K::AttributeName, true);
    m_mode = AttributeNameMode;
}

template <class Sink>
void Machine<Sink>::comment()
{
    qsizetype j = m_i;
    while (j < m_n && m_t[j] != '>' && !is(m_t[j], LineEndClass))
        ++j;
    fillTo(j, K::Comment);
    if (m_i == m_n)
        return;
    if (m_t[m_i] != '>') {
        lineEnd(K::Comment);
        return;
    }
    // "-->" ends it, and so does "--!>"; the dashes of the opening "<!--" never count
    // (the empty comments were taken whole).
    const qsizetype gt = m_i;
    put(K::Comment);
    if ((gt >= 2 && m_t[gt - 1] == '-' && m_t[gt - 2] == '-')
        || (gt >= 3 && m_t[gt - 1] == '!' && m_t[gt - 2] == '-' && m_t[gt - 3] == '-'))
        m_mode = TextMode;
}

template <class Sink>
void Machine<Sink>::declaration()
{
    qsizetype j = m_i;
    while (j < m_n && m_t[j] != '>' && !is(m_t[j], LineEndClass))
        ++j;
    fillTo(j, K::Declaration);
    if (m_i == m_n)
        return;
    if (m_t[m_i] == '>') {
        put(K::Declaration);
        m_mode = TextMode;
    } else {
        lineEnd(K::Declaration);
    }
}

// "</" of the end tag that closes a raw-text body, and the tag's name.
template <class Sink>
void Machine<Sink>::endTagOfBody()
{
    fillTo(m_i + 2, K::TagOpen, true);
    m_element = 0;
    m_part = Code;
    tagName();
}

// The body of STYLE, XMP, TITLE, TEXTAREA and PLAINTEXT: text up to the element's end tag;
// in TITLE and TEXTAREA entities stay entities.
template <class Sink>
void Machine<Sink>::rawText()
{
    const K kind = m_mode == StyleSheetMode ? K::StyleSheet : K::RawText;
    const unsigned char stop = m_mode == EscapableRawTextMode ? TextStopClass : RawStopClass;
    qsizetype j = m_i;
    while (j < m_n && !is(m_t[j], stop))
        ++j;
    fillTo(j, kind);
    if (m_i == m_n)
        return;
    switch (m_t[m_i]) {
    case '<':
        if (m_mode != PlainTextMode && m_i + 1 < m_n && m_t[m_i + 1] == '/' && nameAt(m_i + 2, m_endName))
            endTagOfBody();
        else
            put(kind);
        return;
    case '&':
        entityOr(kind);
        return;
    default:
        lineEnd(kind);
    }
}

// A script body: only its end tag ends it, wherever that stands (inside a string or a
// comment too), as browsers read it.
template <class Sink>
void Machine<Sink>::script()
{
    const unsigned char c = m_t[m_i];
    if (c == '<' && m_i + 1 < m_n && m_t[m_i + 1] == '/' && nameAt(m_i + 2, m_endName)) {
        endTagOfBody();
        return;
    }
    if (is(c, LineEndClass)) {
        const K kind = m_part == BlockComment ? K::ScriptComment : m_part == TemplateString ? K::ScriptString : K::Script;
        // A line ends a line comment and an unclosed quoted string.
        if (m_part == LineComment || m_part == SingleString || m_part == DoubleString)
            m_part = Code;
        lineEnd(kind);
        return;
    }
    switch (m_part) {
    case Code:
        if (is(c, IdentifierClass) && !is(c, DigitClass)) {
            qsizetype j = m_i + 1;
            while (j < m_n && is(m_t[j], IdentifierClass))
                ++j;
            if (isScriptKeyword(m_t + m_i, j - m_i))
                fillTo(j, K::ScriptKeyword, true);
            else
                fillTo(j, K::Script);
        } else if (is(c, DigitClass)) {
            qsizetype j = m_i + 1;
            while (j < m_n && (is(m_t[j], IdentifierClass) || m_t[j] == '.'))
                ++j;
            fillTo(j, K::ScriptNumber, true);
        } else if (c == '\'' || c == '"' || c == '`') {
            put(K::ScriptString, true);
            m_part = c == '\'' ? SingleString : c == '"' ? DoubleString : TemplateString;
        } else if (c == '/' && m_i + 1 < m_n && (m_t[m_i + 1] == '/' || m_t[m_i + 1] == '*')) {
            m_part = m_t[m_i + 1] == '/' ? LineComment : BlockComment;
            fillTo(m_i + 2, K::ScriptComment, true);
        } else {
            put(K::Script);
        }
        return;
    case SingleString:
    case DoubleString:
    case TemplateString: {
        const unsigned char quote = m_part == SingleString ? '\'' : m_part == DoubleString ? '"' : '`';
        put(K::ScriptString);
        if (c == '\\') {
            // The escaped byte, unless it is a line end or could start the end tag.
            if (m_i < m_n && !is(m_t[m_i], LineEndClass) && m_t[m_i] != '<')
                put(K::ScriptString);
        } else if (c == quote) {
            m_part = Code;
        }
        return;
    }
    case BlockComment:
        put(K::ScriptComment);
        if (c == '*' && m_i < m_n && m_t[m_i] == '/') {
            put(K::ScriptComment);
            m_part = Code;
        }
        return;
    case LineComment:
    default:
        put(K::ScriptComment);
        return;
    }
}

} // namespace htmldetail
