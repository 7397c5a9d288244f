#include "core/html/htmllexer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// What the lexer is reading. Only the modes that can hold across a line end matter between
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
};

// The element whose start tag is being read: its body is read as script or style sheet.
enum Element : unsigned { OtherElement, ScriptElement, StyleElement };

// Where a script stands.
enum ScriptPart : unsigned { Code, BlockComment, TemplateString, SingleString, DoubleString, LineComment };

constexpr HtmlLexState pack(unsigned mode, unsigned element, unsigned part)
{
    return HtmlLexState(mode | element << 4 | part << 6);
}

// Byte classes, one table lookup each.
enum : unsigned char {
    SpaceClass = 1,      // space, tab, line ends, form feed
    LineEndClass = 2,    // CR, LF
    TextStopClass = 4,   // what ends a run of plain text: < & CR LF
    NameEndClass = 8,    // what ends a tag name or a bare value: spaces, / >
    IdentifierClass = 16, // letters, digits, _ $ and every byte of a multi-byte character
    LetterClass = 32,    // ASCII letters
    DigitClass = 64,
};

constexpr std::array<unsigned char, 256> makeClasses()
{
    std::array<unsigned char, 256> c{};
    for (unsigned char s : {' ', '\t', '\n', '\r', '\f'})
        c[s] |= SpaceClass | NameEndClass;
    c['\n'] |= LineEndClass | TextStopClass;
    c['\r'] |= LineEndClass | TextStopClass;
    c['<'] |= TextStopClass;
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
constexpr std::array<unsigned char, 256> kClasses = makeClasses();

inline bool is(unsigned char byte, unsigned char cls)
{
    return kClasses[byte] & cls;
}

// The script's keywords and literal names, sorted.
constexpr std::string_view kScriptKeywords[] = {
    "async",    "await",    "break",      "case",   "catch",  "class",     "const",  "continue", "debugger",
    "default",  "delete",   "do",         "else",   "export", "extends",   "false",  "finally",  "for",
    "function", "if",       "import",     "in",     "instanceof", "let",   "new",    "null",     "of",
    "return",   "static",   "super",      "switch", "this",   "throw",     "true",   "try",      "typeof",
    "undefined", "var",     "void",       "while",  "with",   "yield",
};

bool isScriptKeyword(const unsigned char *p, qsizetype length)
{
    if (length < 2 || length > 10)
        return false;
    const std::string_view word(reinterpret_cast<const char *>(p), size_t(length));
    return std::binary_search(std::begin(kScriptKeywords), std::end(kScriptKeywords), word);
}

class Lexer
{
public:
    Lexer(QByteArrayView text, HtmlLexState state, char *styles, std::vector<HtmlLexState> *lineStates)
        : m_t(reinterpret_cast<const unsigned char *>(text.data()))
        , m_n(text.size())
        , m_s(reinterpret_cast<unsigned char *>(styles))
        , m_lines(lineStates)
        , m_mode(state & 0xf)
        , m_element((state >> 4) & 0x3)
        , m_part((state >> 6) & 0x7)
    {
        // A state from elsewhere (a damaged store) starts over as text rather than misread.
        if (m_mode > StyleSheetMode || m_element > StyleElement || m_part > LineComment)
            m_mode = TextMode, m_element = OtherElement, m_part = Code;
    }

    HtmlLexState run();

private:
    HtmlLexState state() const { return pack(m_mode, m_element, m_part); }
    void put(HtmlStyle style) { m_s[m_i++] = static_cast<unsigned char>(style); }
    void fillTo(qsizetype to, HtmlStyle style)
    {
        std::memset(m_s + m_i, static_cast<unsigned char>(style), size_t(to - m_i));
        m_i = to;
    }
    // Styles the line-end byte at the current position and notes the state after the line
    // end (CR LF is one line end, noted at its LF).
    void lineEnd(HtmlStyle style)
    {
        const unsigned char c = m_t[m_i];
        put(style);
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

    void text();
    void markupOpening();
    void inTag();
    void comment();
    void declaration();
    void script();
    void styleSheet();
    void endTagOfBody();

    const unsigned char *m_t;
    qsizetype m_n;
    unsigned char *m_s;
    std::vector<HtmlLexState> *m_lines;
    qsizetype m_i = 0;
    unsigned m_mode;
    unsigned m_element;
    unsigned m_part;
};

// &name; &#123; &#x7B; (with the semicolon); 0 when the ampersand starts none.
qsizetype Lexer::entityLength() const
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

void Lexer::text()
{
    qsizetype j = m_i;
    while (j < m_n && !is(m_t[j], TextStopClass))
        ++j;
    fillTo(j, HtmlStyle::Text);
    if (m_i == m_n)
        return;
    switch (m_t[m_i]) {
    case '&':
        if (const qsizetype len = entityLength())
            fillTo(m_i + len, HtmlStyle::Entity);
        else
            put(HtmlStyle::Text);
        return;
    case '<':
        markupOpening();
        return;
    default:
        lineEnd(HtmlStyle::Text);
    }
}

// At a "<" in text: a start or end tag, a comment, a declaration, or just a "<".
void Lexer::markupOpening()
{
    const qsizetype rest = m_n - m_i;
    const unsigned char next = rest > 1 ? m_t[m_i + 1] : 0;
    if (is(next, LetterClass)) {
        m_element = nameAt(m_i + 1, "script") ? ScriptElement : nameAt(m_i + 1, "style") ? StyleElement : OtherElement;
        put(HtmlStyle::Tag);
        m_mode = TagNameMode;
    } else if (next == '/' && rest > 2 && is(m_t[m_i + 2], LetterClass)) {
        fillTo(m_i + 2, HtmlStyle::Tag);
        m_element = OtherElement;
        m_mode = TagNameMode;
    } else if (next == '!' && rest > 3 && m_t[m_i + 2] == '-' && m_t[m_i + 3] == '-') {
        // "<!-->" and "<!--->" are whole, empty comments.
        if (rest > 4 && m_t[m_i + 4] == '>') {
            fillTo(m_i + 5, HtmlStyle::Comment);
        } else if (rest > 5 && m_t[m_i + 4] == '-' && m_t[m_i + 5] == '>') {
            fillTo(m_i + 6, HtmlStyle::Comment);
        } else {
            fillTo(m_i + 4, HtmlStyle::Comment);
            m_mode = CommentMode;
        }
    } else if (next == '!' || next == '?') {
        fillTo(m_i + 2, HtmlStyle::Declaration);
        m_mode = DeclarationMode;
    } else {
        put(HtmlStyle::Text);
    }
}

// Inside a tag: its name, attribute names, values and the spaces between them.
void Lexer::inTag()
{
    const unsigned char c = m_t[m_i];
    switch (m_mode) {
    case TagNameMode: {
        qsizetype j = m_i;
        while (j < m_n && !is(m_t[j], NameEndClass))
            ++j;
        fillTo(j, HtmlStyle::Tag);
        m_mode = InTagMode;
        return;
    }
    case AttributeNameMode: {
        qsizetype j = m_i;
        while (j < m_n && !is(m_t[j], NameEndClass) && m_t[j] != '=')
            ++j;
        fillTo(j, HtmlStyle::Attribute);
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
        fillTo(j, HtmlStyle::Value);
        if (m_i == m_n)
            return;
        if (m_t[m_i] == quote) {
            put(HtmlStyle::Value);
            m_mode = InTagMode;
        } else {
            lineEnd(HtmlStyle::Value);
        }
        return;
    }
    case BareValueMode: {
        qsizetype j = m_i;
        while (j < m_n && !is(m_t[j], SpaceClass) && m_t[j] != '>')
            ++j;
        fillTo(j, HtmlStyle::Value);
        m_mode = InTagMode;
        return;
    }
    default:
        break;
    }
    // Between the parts of a tag.
    if (is(c, SpaceClass)) {
        if (is(c, LineEndClass))
            lineEnd(HtmlStyle::Tag);
        else
            put(HtmlStyle::Tag);
        return;
    }
    if (c == '>') {
        put(HtmlStyle::Tag);
        m_mode = m_element == ScriptElement ? ScriptMode : m_element == StyleElement ? StyleSheetMode : TextMode;
        m_element = OtherElement;
        m_part = Code;
        return;
    }
    if (m_mode == BeforeValueMode) {
        if (c == '"' || c == '\'') {
            put(HtmlStyle::Value);
            m_mode = c == '"' ? DoubleValueMode : SingleValueMode;
        } else {
            m_mode = BareValueMode;
        }
        return;
    }
    if (c == '/') {
        put(HtmlStyle::Tag);
        m_mode = InTagMode;
        return;
    }
    if (c == '=' && m_mode == AfterAttributeNameMode) {
        put(HtmlStyle::Tag);
        m_mode = BeforeValueMode;
        return;
    }
    // A new attribute's name; its first byte may be anything, "=" included.
    put(HtmlStyle::Attribute);
    m_mode = AttributeNameMode;
}

void Lexer::comment()
{
    qsizetype j = m_i;
    while (j < m_n && m_t[j] != '>' && !is(m_t[j], LineEndClass))
        ++j;
    fillTo(j, HtmlStyle::Comment);
    if (m_i == m_n)
        return;
    if (m_t[m_i] != '>') {
        lineEnd(HtmlStyle::Comment);
        return;
    }
    // "-->" ends it, and so does "--!>"; the dashes of the opening "<!--" never count
    // (the empty comments were taken whole).
    const qsizetype gt = m_i;
    put(HtmlStyle::Comment);
    if ((gt >= 2 && m_t[gt - 1] == '-' && m_t[gt - 2] == '-')
        || (gt >= 3 && m_t[gt - 1] == '!' && m_t[gt - 2] == '-' && m_t[gt - 3] == '-'))
        m_mode = TextMode;
}

void Lexer::declaration()
{
    qsizetype j = m_i;
    while (j < m_n && m_t[j] != '>' && !is(m_t[j], LineEndClass))
        ++j;
    fillTo(j, HtmlStyle::Declaration);
    if (m_i == m_n)
        return;
    if (m_t[m_i] == '>') {
        put(HtmlStyle::Declaration);
        m_mode = TextMode;
    } else {
        lineEnd(HtmlStyle::Declaration);
    }
}

// "</" of the end tag that closes a SCRIPT or STYLE body.
void Lexer::endTagOfBody()
{
    fillTo(m_i + 2, HtmlStyle::Tag);
    m_mode = TagNameMode;
    m_element = OtherElement;
    m_part = Code;
}

void Lexer::styleSheet()
{
    qsizetype j = m_i;
    while (j < m_n && m_t[j] != '<' && !is(m_t[j], LineEndClass))
        ++j;
    fillTo(j, HtmlStyle::StyleSheet);
    if (m_i == m_n)
        return;
    if (m_t[m_i] == '<') {
        if (m_i + 1 < m_n && m_t[m_i + 1] == '/' && nameAt(m_i + 2, "style"))
            endTagOfBody();
        else
            put(HtmlStyle::StyleSheet);
    } else {
        lineEnd(HtmlStyle::StyleSheet);
    }
}

// A script body: only its end tag ends it, wherever that stands (inside a string or a
// comment too), as browsers read it.
void Lexer::script()
{
    const unsigned char c = m_t[m_i];
    if (c == '<' && m_i + 1 < m_n && m_t[m_i + 1] == '/' && nameAt(m_i + 2, "script")) {
        endTagOfBody();
        return;
    }
    if (is(c, LineEndClass)) {
        const HtmlStyle style = m_part == BlockComment ? HtmlStyle::ScriptComment
                                : m_part == TemplateString ? HtmlStyle::ScriptString
                                                           : HtmlStyle::Script;
        // A line ends a line comment and an unclosed quoted string.
        if (m_part == LineComment || m_part == SingleString || m_part == DoubleString)
            m_part = Code;
        lineEnd(style);
        return;
    }
    switch (m_part) {
    case Code:
        if (is(c, IdentifierClass) && !is(c, DigitClass)) {
            qsizetype j = m_i + 1;
            while (j < m_n && is(m_t[j], IdentifierClass))
                ++j;
            fillTo(j, isScriptKeyword(m_t + m_i, j - m_i) ? HtmlStyle::ScriptKeyword : HtmlStyle::Script);
        } else if (is(c, DigitClass)) {
            qsizetype j = m_i + 1;
            while (j < m_n && (is(m_t[j], IdentifierClass) || m_t[j] == '.'))
                ++j;
            fillTo(j, HtmlStyle::ScriptNumber);
        } else if (c == '\'' || c == '"' || c == '`') {
            put(HtmlStyle::ScriptString);
            m_part = c == '\'' ? SingleString : c == '"' ? DoubleString : TemplateString;
        } else if (c == '/' && m_i + 1 < m_n && (m_t[m_i + 1] == '/' || m_t[m_i + 1] == '*')) {
            m_part = m_t[m_i + 1] == '/' ? LineComment : BlockComment;
            fillTo(m_i + 2, HtmlStyle::ScriptComment);
        } else {
            put(HtmlStyle::Script);
        }
        return;
    case SingleString:
    case DoubleString:
    case TemplateString: {
        const unsigned char quote = m_part == SingleString ? '\'' : m_part == DoubleString ? '"' : '`';
        put(HtmlStyle::ScriptString);
        if (c == '\\') {
            // The escaped byte, unless it is a line end or could start the end tag.
            if (m_i < m_n && !is(m_t[m_i], LineEndClass) && m_t[m_i] != '<')
                put(HtmlStyle::ScriptString);
        } else if (c == quote) {
            m_part = Code;
        }
        return;
    }
    case BlockComment:
        put(HtmlStyle::ScriptComment);
        if (c == '*' && m_i < m_n && m_t[m_i] == '/') {
            put(HtmlStyle::ScriptComment);
            m_part = Code;
        }
        return;
    case LineComment:
    default:
        put(HtmlStyle::ScriptComment);
        return;
    }
}

HtmlLexState Lexer::run()
{
    while (m_i < m_n) {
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
            styleSheet();
            break;
        default:
            inTag();
            break;
        }
    }
    return state();
}

} // namespace

HtmlLexState styleHtml(QByteArrayView text, HtmlLexState state, char *styles, std::vector<HtmlLexState> *lineStates)
{
    return Lexer(text, state, styles, lineStates).run();
}
