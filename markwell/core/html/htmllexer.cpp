/*
 * Colours HTML source by running the shared state machine with a sink that writes each token
 * piece's style over the piece's bytes. kStyles maps each token kind to its style. The sink never
 * reports full, so one run always covers the whole text.
 */
#include "core/html/htmllexer.h"

#include "core/html/htmlmachine.h"

#include <cstring>

namespace {

using K = HtmlTokenKind;

// The style of each kind of token.
constexpr std::array<HtmlStyle, 17> makeStyles()
{
    std::array<HtmlStyle, 17> s{};
    s[size_t(K::Text)] = HtmlStyle::Text;
    s[size_t(K::Entity)] = HtmlStyle::Entity;
    s[size_t(K::TagOpen)] = HtmlStyle::Tag;
    s[size_t(K::TagName)] = HtmlStyle::Tag;
    s[size_t(K::TagSpace)] = HtmlStyle::Tag;
    s[size_t(K::AttributeName)] = HtmlStyle::Attribute;
    s[size_t(K::AttributeValue)] = HtmlStyle::Value;
    s[size_t(K::TagClose)] = HtmlStyle::Tag;
    s[size_t(K::Comment)] = HtmlStyle::Comment;
    s[size_t(K::Declaration)] = HtmlStyle::Declaration;
    s[size_t(K::RawText)] = HtmlStyle::Text;
    s[size_t(K::Script)] = HtmlStyle::Script;
    s[size_t(K::ScriptKeyword)] = HtmlStyle::ScriptKeyword;
    s[size_t(K::ScriptString)] = HtmlStyle::ScriptString;
    s[size_t(K::ScriptNumber)] = HtmlStyle::ScriptNumber;
    s[size_t(K::ScriptComment)] = HtmlStyle::ScriptComment;
    s[size_t(K::StyleSheet)] = HtmlStyle::StyleSheet;
    return s;
}
constexpr std::array<HtmlStyle, 17> kStyles = makeStyles();
// Fails the build unless StyleSheet is the seventeenth kind, so every kind's index stays inside
// the table.
static_assert(size_t(K::StyleSheet) + 1 == kStyles.size());

// Writes each piece's style over its bytes.
struct StyleSink {
    unsigned char *styles;

    // The fresh flag is ignored, because colouring needs only the byte range.
    [[gnu::always_inline]] void piece(K kind, qsizetype from, qsizetype to, bool)
    {
        const auto style = static_cast<unsigned char>(kStyles[size_t(kind)]);
        // One-byte pieces, which every put() makes, are stored directly rather than through
        // memset.
        if (to - from == 1)
            styles[from] = style;
        else
            std::memset(styles + from, style, size_t(to - from));
    }
    static constexpr bool full() { return false; }
};

} // namespace

HtmlLexState styleHtml(QByteArrayView text, HtmlLexState state, char *styles, std::vector<HtmlLexState> *lineStates)
{
    // unpack turns a damaged state back into plain text rather than misreading it.
    htmldetail::LexPosition at = htmldetail::unpack(text, state);
    StyleSink sink{reinterpret_cast<unsigned char *>(styles)};
    htmldetail::Machine<StyleSink> machine(at, sink, lineStates);
    machine.run();
    // The state after the last byte, packed so that the next run can resume from it.
    return machine.state();
}
