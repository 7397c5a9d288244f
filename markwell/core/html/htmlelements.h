#pragma once
// The one table of HTML elements: what a browser does with each (void, optional end tag, raw
// text), how it flows, the attributes it takes with their fixed values, and which element
// dialog writes it. Colouring, tag matching and every feature that needs to know an element
// read it here. Names compare without case; a lookup allocates nothing.

#include <QByteArrayView>

#include <cstdint>
#include <span>
#include <string_view>

// What an element's content is, as a browser reads it.
enum class HtmlContent : unsigned char {
    Normal,          // elements and text, up to its end tag
    Void,            // none: no end tag
    RawText,         // text up to its own end tag: tags and entities inside are text (SCRIPT, STYLE, XMP)
    EscapableRawText, // text up to its own end tag, entities still entities (TITLE, TEXTAREA)
    PlainText,       // text to the end of the document, with no end tag at all (PLAINTEXT)
};

// The language of a raw-text body, for colouring.
enum class HtmlBodyLanguage : unsigned char { None, Script, StyleSheet };

enum class HtmlFlow : unsigned char {
    Inline,
    Block,
    Metadata, // in the head or about the document: neither block nor inline (TITLE, META, SCRIPT)
};

// The element dialog that writes an element; the dialogs layer maps these to its windows.
enum class HtmlDialog : unsigned char {
    None,
    Anchor,
    BGSound,
    BodyStyle,
    Form,
    FormInput,
    FormSelect,
    HRule,
    Heading,
    Image,
    Marquee,
    MetaTag,
};

// How a browser closes elements without end tags, for tag matching: which start tags end an
// open P, LI, DT/DD, OPTION, TR, TD/TH or table section, and which elements such a search
// does not look beyond.
enum HtmlTreeRule : std::uint32_t {
    HtmlClosesP = 1u << 0,
    HtmlIsP = 1u << 1,
    HtmlIsLi = 1u << 2,
    HtmlIsDtDd = 1u << 3,
    HtmlIsOption = 1u << 4,
    HtmlIsOptgroup = 1u << 5,
    HtmlIsTr = 1u << 6,
    HtmlIsTdTh = 1u << 7,
    HtmlIsTableGroup = 1u << 8, // TBODY, THEAD, TFOOT
    HtmlPScope = 1u << 9,
    HtmlLiScope = 1u << 10,
    HtmlDtScope = 1u << 11,
    HtmlTrScope = 1u << 12,
    HtmlTdScope = 1u << 13,
    HtmlTableScope = 1u << 14,
};

struct HtmlAttribute {
    std::string_view name;                   // lower case
    std::span<const std::string_view> values; // the fixed set of values; empty when any value goes
};

struct HtmlElement {
    std::string_view name; // lower case
    HtmlContent content = HtmlContent::Normal;
    bool optionalEnd = false; // its end tag may be left out (P, LI, TD, ...)
    HtmlFlow flow = HtmlFlow::Inline;
    HtmlBodyLanguage language = HtmlBodyLanguage::None;
    HtmlDialog dialog = HtmlDialog::None;
    std::uint32_t tree = 0; // HtmlTreeRule bits
    std::span<const HtmlAttribute> attributes; // its own, besides the global ones

    constexpr bool isVoid() const { return content == HtmlContent::Void; }
    // Whether tags inside it are text.
    constexpr bool isRawText() const
    {
        return content == HtmlContent::RawText || content == HtmlContent::EscapableRawText
            || content == HtmlContent::PlainText;
    }
};

// Every element, sorted by name.
std::span<const HtmlElement> htmlElements();
// The element of that name in any case; nullptr when the name is none of the table's.
const HtmlElement *htmlElement(QByteArrayView name);
// Attributes every element takes (ID, CLASS, STYLE, TITLE, LANG, DIR).
std::span<const HtmlAttribute> htmlGlobalAttributes();
// The attribute of that name (any case) the element takes, its own or a global one; nullptr
// when it takes none of that name.
const HtmlAttribute *htmlAttribute(const HtmlElement &element, QByteArrayView name);

// Whether an element whose name starts with `first` and is `length` bytes long may have
// content other than Normal and Void: lets the lexer skip the lookup for most tags.
namespace htmldetail {
// For each initial letter (by its low five bits), a bit for each name length that has one.
extern const std::uint32_t kRawTextLengths[32];
} // namespace htmldetail
inline bool htmlMayBeRawText(unsigned char first, qsizetype length)
{
    return length < 32 && ((htmldetail::kRawTextLengths[first & 31] >> length) & 1u);
}
