/*
 * Describes the HTML elements the code knows. One constant table, sorted by name, gives each
 * element its content kind, whether its end tag may be left out, its flow, HtmlBodyLanguage and
 * HtmlDialog values, bit flags and its own attribute list. An attribute may name a fixed set of
 * allowed values. htmlElement finds an entry case-insensitively by scanning only the range of
 * names sharing its first letter, which makeInitials computes at compile time. htmlAttribute looks
 * in the element's list, then the global one. kRawTextLengths records, per initial, the name
 * lengths of raw-text elements.
 */
#include "core/html/htmlelements.h"

#include <algorithm>
#include <array>

namespace {

using V = std::string_view;

// The fixed value sets.
constexpr V kAlignText[] = {"left", "center", "right", "justify"};
// Block alignment, used by HR and TABLE; unlike kAlignText it has no justify.
constexpr V kAlignBlock[] = {"left", "center", "right"};
// Shared by APPLET, IFRAME, IMG, INPUT and OBJECT.
constexpr V kAlignImage[] = {"left", "right", "top", "middle", "bottom", "absmiddle", "absbottom", "baseline", "texttop"};
// Used by both CAPTION and LEGEND.
constexpr V kAlignCaption[] = {"top", "bottom", "left", "right"};
// Adds char to the text alignments; used by COL, COLGROUP, THEAD, TBODY, TFOOT, TD, TH and TR.
constexpr V kAlignCell[] = {"left", "center", "right", "justify", "char"};
constexpr V kAlignMarquee[] = {"top", "middle", "bottom"};
// Vertical alignment for the same column, section, row and cell elements as kAlignCell.
constexpr V kVAlign[] = {"top", "middle", "bottom", "baseline"};
constexpr V kDir[] = {"ltr", "rtl"};
constexpr V kTarget[] = {"_blank", "_self", "_parent", "_top"};
constexpr V kShape[] = {"rect", "circle", "poly", "default"};
constexpr V kClear[] = {"left", "right", "all", "none"};
// The values of BUTTON's type attribute.
constexpr V kButtonType[] = {"submit", "reset", "button"};
constexpr V kInputType[] = {"text", "password", "checkbox", "radio", "submit", "reset", "file", "hidden", "image", "button"};
constexpr V kMethod[] = {"get", "post"};
// The values of FORM's enctype attribute.
constexpr V kEnctype[] = {"application/x-www-form-urlencoded", "multipart/form-data", "text/plain"};
constexpr V kYesNoAuto[] = {"yes", "no", "auto"};
constexpr V kZeroOne[] = {"0", "1"};
constexpr V kUlType[] = {"disc", "circle", "square"};
// The list number styles; a and A, and i and I, are kept as separate values.
constexpr V kOlType[] = {"1", "a", "A", "i", "I"};
// The values of kUlType and kOlType together, for an LI in either kind of list.
constexpr V kLiType[] = {"disc", "circle", "square", "1", "a", "A", "i", "I"};
constexpr V kBehavior[] = {"scroll", "slide", "alternate"};
constexpr V kDirection[] = {"left", "right", "up", "down"};
constexpr V kValueType[] = {"data", "ref", "object"};
constexpr V kTableFrame[] = {"void", "above", "below", "hsides", "lhs", "rhs", "vsides", "box", "border"};
constexpr V kRules[] = {"none", "groups", "rows", "cols", "all"};
// The values of TEXTAREA's wrap attribute.
constexpr V kWrap[] = {"off", "soft", "hard", "virtual", "physical"};
// The one value BODY's bgproperties takes.
constexpr V kFixed[] = {"fixed"};
constexpr V kPreload[] = {"none", "metadata", "auto"};

// Searched for every element after the element's own list; dir is the only global attribute with a
// fixed value set.
constexpr HtmlAttribute kGlobal[] = {
    {"class", {}}, {"dir", kDir}, {"id", {}}, {"lang", {}}, {"style", {}}, {"title", {}},
};

// Each element's own attributes.
constexpr HtmlAttribute kA[] = {{"accesskey", {}}, {"charset", {}}, {"coords", {}}, {"download", {}}, {"href", {}},
                                {"hreflang", {}},  {"name", {}},    {"rel", {}},    {"rev", {}},      {"shape", kShape},
                                {"tabindex", {}},  {"target", kTarget}, {"type", {}}};
constexpr HtmlAttribute kApplet[] = {{"align", kAlignImage}, {"alt", {}},    {"archive", {}}, {"code", {}},
                                     {"codebase", {}},       {"height", {}}, {"hspace", {}},  {"name", {}},
                                     {"vspace", {}},         {"width", {}}};
// Shares kShape and kTarget with the A element's list.
constexpr HtmlAttribute kArea[] = {{"alt", {}}, {"coords", {}}, {"href", {}}, {"nohref", {}}, {"shape", kShape}, {"target", kTarget}};
constexpr HtmlAttribute kAudio[] = {{"autoplay", {}}, {"controls", {}}, {"loop", {}}, {"muted", {}}, {"preload", kPreload}, {"src", {}}};
constexpr HtmlAttribute kBase[] = {{"href", {}}, {"target", kTarget}};
// Shared by BASEFONT and FONT.
constexpr HtmlAttribute kFont[] = {{"color", {}}, {"face", {}}, {"size", {}}};
constexpr HtmlAttribute kBgsound[] = {{"balance", {}}, {"loop", {}}, {"src", {}}, {"volume", {}}};
// Shared by BLOCKQUOTE and Q; kEdit below likewise serves DEL and INS.
constexpr HtmlAttribute kCite[] = {{"cite", {}}};
constexpr HtmlAttribute kEdit[] = {{"cite", {}}, {"datetime", {}}};
constexpr HtmlAttribute kBody[] = {{"alink", {}},     {"background", {}}, {"bgcolor", {}},     {"bgproperties", kFixed},
                                   {"leftmargin", {}}, {"link", {}},      {"onload", {}},      {"onunload", {}},
                                   {"text", {}},       {"topmargin", {}}, {"vlink", {}}};
constexpr HtmlAttribute kBr[] = {{"clear", kClear}};
constexpr HtmlAttribute kButton[] = {{"disabled", {}}, {"name", {}}, {"type", kButtonType}, {"value", {}}};
constexpr HtmlAttribute kCanvas[] = {{"height", {}}, {"width", {}}};
constexpr HtmlAttribute kCaption[] = {{"align", kAlignCaption}};
// Serves both COL and COLGROUP.
constexpr HtmlAttribute kCol[] = {{"align", kAlignCell}, {"span", {}}, {"valign", kVAlign}, {"width", {}}};
// For DIR, DL and MENU.
constexpr HtmlAttribute kCompact[] = {{"compact", {}}};
// For DIV, P and H1 to H6.
constexpr HtmlAttribute kAlignTextOnly[] = {{"align", kAlignText}};
constexpr HtmlAttribute kEmbed[] = {{"height", {}}, {"src", {}}, {"type", {}}, {"width", {}}};
constexpr HtmlAttribute kForm[] = {{"accept-charset", {}}, {"action", {}}, {"enctype", kEnctype},
                                   {"method", kMethod},    {"name", {}},   {"target", kTarget}};
// frameborder and scrolling take the same value sets here as in IFRAME.
constexpr HtmlAttribute kFrame[] = {{"frameborder", kZeroOne}, {"marginheight", {}}, {"marginwidth", {}}, {"name", {}},
                                    {"noresize", {}},          {"scrolling", kYesNoAuto}, {"src", {}}};
constexpr HtmlAttribute kFrameset[] = {{"cols", {}}, {"rows", {}}};
constexpr HtmlAttribute kHr[] = {{"align", kAlignBlock}, {"color", {}}, {"noshade", {}}, {"size", {}}, {"width", {}}};
constexpr HtmlAttribute kHtml[] = {{"version", {}}};
constexpr HtmlAttribute kIframe[] = {{"align", kAlignImage}, {"frameborder", kZeroOne}, {"height", {}},
                                     {"marginheight", {}},   {"marginwidth", {}},       {"name", {}},
                                     {"scrolling", kYesNoAuto}, {"src", {}},            {"width", {}}};
constexpr HtmlAttribute kImg[] = {{"align", kAlignImage}, {"alt", {}},    {"border", {}}, {"height", {}},
                                  {"hspace", {}},         {"ismap", {}},  {"lowsrc", {}}, {"name", {}},
                                  {"src", {}},            {"usemap", {}}, {"vspace", {}}, {"width", {}}};
constexpr HtmlAttribute kInput[] = {{"align", kAlignImage}, {"alt", {}},      {"checked", {}},   {"disabled", {}},
                                    {"maxlength", {}},      {"name", {}},     {"readonly", {}},  {"size", {}},
                                    {"src", {}},            {"type", kInputType}, {"value", {}}};
constexpr HtmlAttribute kIsindex[] = {{"prompt", {}}};
constexpr HtmlAttribute kLabel[] = {{"for", {}}};
constexpr HtmlAttribute kLegend[] = {{"align", kAlignCaption}};
constexpr HtmlAttribute kLi[] = {{"type", kLiType}, {"value", {}}};
constexpr HtmlAttribute kLink[] = {{"href", {}}, {"media", {}}, {"rel", {}}, {"rev", {}}, {"type", {}}};
constexpr HtmlAttribute kMap[] = {{"name", {}}};
constexpr HtmlAttribute kMarquee[] = {{"align", kAlignMarquee}, {"behavior", kBehavior}, {"bgcolor", {}},
                                      {"direction", kDirection}, {"height", {}},       {"hspace", {}},
                                      {"loop", {}},              {"scrollamount", {}}, {"scrolldelay", {}},
                                      {"vspace", {}},            {"width", {}}};
constexpr HtmlAttribute kMeta[] = {{"charset", {}}, {"content", {}}, {"http-equiv", {}}, {"name", {}}, {"scheme", {}}};
constexpr HtmlAttribute kObject[] = {{"align", kAlignImage}, {"border", {}}, {"classid", {}}, {"codebase", {}},
                                     {"data", {}},           {"height", {}}, {"hspace", {}},  {"name", {}},
                                     {"type", {}},           {"usemap", {}}, {"vspace", {}},  {"width", {}}};
constexpr HtmlAttribute kOl[] = {{"compact", {}}, {"start", {}}, {"type", kOlType}};
constexpr HtmlAttribute kOptgroup[] = {{"disabled", {}}, {"label", {}}};
constexpr HtmlAttribute kOption[] = {{"disabled", {}}, {"label", {}}, {"selected", {}}, {"value", {}}};
constexpr HtmlAttribute kParam[] = {{"name", {}}, {"type", {}}, {"value", {}}, {"valuetype", kValueType}};
// For LISTING and PRE.
constexpr HtmlAttribute kPre[] = {{"width", {}}};
constexpr HtmlAttribute kScript[] = {{"async", {}}, {"charset", {}}, {"defer", {}}, {"language", {}}, {"src", {}}, {"type", {}}};
constexpr HtmlAttribute kSelect[] = {{"disabled", {}}, {"multiple", {}}, {"name", {}}, {"size", {}}};
constexpr HtmlAttribute kSource[] = {{"media", {}}, {"src", {}}, {"type", {}}};
constexpr HtmlAttribute kStyle[] = {{"media", {}}, {"type", {}}};
constexpr HtmlAttribute kTable[] = {{"align", kAlignBlock}, {"bgcolor", {}}, {"border", {}},  {"cellpadding", {}},
                                    {"cellspacing", {}},    {"frame", kTableFrame}, {"rules", kRules}, {"summary", {}},
                                    {"width", {}}};
// For THEAD, TBODY and TFOOT.
constexpr HtmlAttribute kSection[] = {{"align", kAlignCell}, {"valign", kVAlign}};
// For TD and TH.
constexpr HtmlAttribute kCell[] = {{"align", kAlignCell}, {"bgcolor", {}}, {"colspan", {}}, {"height", {}}, {"nowrap", {}},
                                   {"rowspan", {}},       {"valign", kVAlign}, {"width", {}}};
constexpr HtmlAttribute kTextarea[] = {{"cols", {}}, {"disabled", {}}, {"name", {}}, {"readonly", {}}, {"rows", {}}, {"wrap", kWrap}};
constexpr HtmlAttribute kTr[] = {{"align", kAlignCell}, {"bgcolor", {}}, {"valign", kVAlign}};
constexpr HtmlAttribute kTrack[] = {{"kind", {}}, {"label", {}}, {"src", {}}, {"srclang", {}}};
constexpr HtmlAttribute kUl[] = {{"compact", {}}, {"type", kUlType}};
// preload shares kPreload with AUDIO.
constexpr HtmlAttribute kVideo[] = {{"autoplay", {}}, {"controls", {}}, {"height", {}}, {"loop", {}}, {"muted", {}},
                                    {"poster", {}},   {"preload", kPreload}, {"src", {}}, {"width", {}}};

using C = HtmlContent;
using F = HtmlFlow;
using L = HtmlBodyLanguage;
using D = HtmlDialog;
// Short names used in the table rows. Vd is used because V already names std::string_view in this
// namespace.
constexpr C N = C::Normal;
constexpr C Vd = C::Void;
constexpr F I = F::Inline;
constexpr F B = F::Block;
constexpr F M = F::Metadata;
constexpr bool End = false; // the end tag is required
constexpr bool Opt = true;  // the end tag may be left out

// Start tags that end an open P; the elements a search for an open P, LI, DT/DD, TR, TD/TH or
// table section stops at.
constexpr std::uint32_t kP = HtmlClosesP;
constexpr std::uint32_t kScopes = HtmlPScope | HtmlLiScope | HtmlDtScope; // TD, TH, TABLE share these
// The flags of TD and TH: the cell bit plus the P, LI and DT scopes.
constexpr std::uint32_t kCellRules = HtmlIsTdTh | kScopes;

// Sorted by name (a test checks).
constexpr HtmlElement kElements[] = {
    {"a", N, End, I, L::None, D::Anchor, 0, kA},
    {"abbr", N, End, I},
    {"acronym", N, End, I},
    {"address", N, End, B, L::None, D::None, kP},
    {"applet", N, End, I, L::None, D::None, HtmlPScope, kApplet},
    {"area", Vd, End, I, L::None, D::None, 0, kArea},
    {"article", N, End, B, L::None, D::None, kP},
    {"aside", N, End, B, L::None, D::None, kP},
    {"audio", N, End, I, L::None, D::None, 0, kAudio},
    {"b", N, End, I},
    {"base", Vd, End, M, L::None, D::None, 0, kBase},
    {"basefont", Vd, End, I, L::None, D::None, 0, kFont},
    {"bdo", N, End, I},
    {"bgsound", Vd, End, M, L::None, D::BGSound, 0, kBgsound},
    {"big", N, End, I},
    {"blockquote", N, End, B, L::None, D::None, kP, kCite},
    {"body", N, Opt, B, L::None, D::BodyStyle, HtmlLiScope | HtmlDtScope, kBody},
    {"br", Vd, End, I, L::None, D::None, 0, kBr},
    {"button", N, End, I, L::None, D::None, HtmlPScope | HtmlLiScope, kButton},
    {"canvas", N, End, I, L::None, D::None, 0, kCanvas},
    {"caption", N, End, B, L::None, D::None, HtmlPScope, kCaption},
    {"center", N, End, B, L::None, D::None, kP},
    {"cite", N, End, I},
    {"code", N, End, I},
    {"col", Vd, End, B, L::None, D::None, 0, kCol},
    {"colgroup", N, Opt, B, L::None, D::None, 0, kCol},
    {"dd", N, Opt, B, L::None, D::None, kP | HtmlIsDtDd},
    {"del", N, End, I, L::None, D::None, 0, kEdit},
    {"details", N, End, B, L::None, D::None, kP},
    {"dfn", N, End, I},
    {"dialog", N, End, B, L::None, D::None, kP},
    {"dir", N, End, B, L::None, D::None, kP | HtmlLiScope, kCompact},
    {"div", N, End, B, L::None, D::None, kP, kAlignTextOnly},
    {"dl", N, End, B, L::None, D::None, kP | HtmlLiScope | HtmlDtScope, kCompact},
    {"dt", N, Opt, B, L::None, D::None, kP | HtmlIsDtDd},
    {"em", N, End, I},
    {"embed", Vd, End, I, L::None, D::None, 0, kEmbed},
    {"fieldset", N, End, B, L::None, D::None, kP},
    {"figcaption", N, End, B, L::None, D::None, kP},
    {"figure", N, End, B, L::None, D::None, kP},
    {"font", N, End, I, L::None, D::None, 0, kFont},
    {"footer", N, End, B, L::None, D::None, kP},
    {"form", N, End, B, L::None, D::Form, kP, kForm},
    {"frame", Vd, End, B, L::None, D::None, 0, kFrame},
    {"frameset", N, End, B, L::None, D::None, 0, kFrameset},
    {"h1", N, End, B, L::None, D::Heading, kP, kAlignTextOnly},
    {"h2", N, End, B, L::None, D::Heading, kP, kAlignTextOnly},
    {"h3", N, End, B, L::None, D::Heading, kP, kAlignTextOnly},
    {"h4", N, End, B, L::None, D::Heading, kP, kAlignTextOnly},
    {"h5", N, End, B, L::None, D::Heading, kP, kAlignTextOnly},
    {"h6", N, End, B, L::None, D::Heading, kP, kAlignTextOnly},
    {"head", N, Opt, M},
    {"header", N, End, B, L::None, D::None, kP},
    {"hgroup", N, End, B, L::None, D::None, kP},
    {"hr", Vd, End, B, L::None, D::HRule, kP, kHr},
    {"html", N, Opt, B, L::None, D::None, kScopes | HtmlTrScope | HtmlTdScope | HtmlTableScope, kHtml},
    {"i", N, End, I},
    {"iframe", N, End, I, L::None, D::None, 0, kIframe},
    {"img", Vd, End, I, L::None, D::Image, 0, kImg},
    {"input", Vd, End, I, L::None, D::FormInput, 0, kInput},
    {"ins", N, End, I, L::None, D::None, 0, kEdit},
    {"isindex", Vd, End, B, L::None, D::None, 0, kIsindex},
    {"kbd", N, End, I},
    {"keygen", Vd, End, I},
    {"label", N, End, I, L::None, D::None, 0, kLabel},
    {"legend", N, End, B, L::None, D::None, 0, kLegend},
    {"li", N, Opt, B, L::None, D::None, kP | HtmlIsLi, kLi},
    {"link", Vd, End, M, L::None, D::None, 0, kLink},
    {"listing", N, End, B, L::None, D::None, kP, kPre},
    {"main", N, End, B, L::None, D::None, kP},
    {"map", N, End, I, L::None, D::None, 0, kMap},
    {"mark", N, End, I},
    {"marquee", N, End, B, L::None, D::Marquee, HtmlPScope, kMarquee},
    {"menu", N, End, B, L::None, D::None, kP | HtmlLiScope, kCompact},
    {"meta", Vd, End, M, L::None, D::MetaTag, 0, kMeta},
    {"nav", N, End, B, L::None, D::None, kP},
    {"nobr", N, End, I},
    {"noframes", N, End, B},
    {"noscript", N, End, I},
    {"object", N, End, I, L::None, D::None, HtmlPScope, kObject},
    {"ol", N, End, B, L::None, D::None, kP | HtmlLiScope | HtmlDtScope, kOl},
    {"optgroup", N, Opt, B, L::None, D::None, HtmlIsOptgroup, kOptgroup},
    {"option", N, Opt, B, L::None, D::None, HtmlIsOption, kOption},
    {"p", N, Opt, B, L::None, D::None, kP | HtmlIsP, kAlignTextOnly},
    {"param", Vd, End, M, L::None, D::None, 0, kParam},
    {"plaintext", C::PlainText, End, B, L::None, D::None, kP},
    {"pre", N, End, B, L::None, D::None, kP, kPre},
    {"q", N, End, I, L::None, D::None, 0, kCite},
    {"s", N, End, I},
    {"samp", N, End, I},
    {"script", C::RawText, End, M, L::Script, D::None, 0, kScript},
    {"section", N, End, B, L::None, D::None, kP},
    {"select", N, End, I, L::None, D::FormSelect, 0, kSelect},
    {"small", N, End, I},
    {"source", Vd, End, M, L::None, D::None, 0, kSource},
    {"span", N, End, I},
    {"strike", N, End, I},
    {"strong", N, End, I},
    {"style", C::RawText, End, M, L::StyleSheet, D::None, 0, kStyle},
    {"sub", N, End, I},
    {"summary", N, End, B, L::None, D::None, kP},
    {"sup", N, End, I},
    {"table", N, End, B, L::None, D::None, kP | kScopes | HtmlTrScope | HtmlTdScope | HtmlTableScope, kTable},
    {"tbody", N, Opt, B, L::None, D::None, HtmlIsTableGroup | HtmlTrScope | HtmlTdScope, kSection},
    {"td", N, Opt, B, L::None, D::None, kCellRules, kCell},
    {"template", N, End, M, L::None, D::None, HtmlPScope},
    {"textarea", C::EscapableRawText, End, I, L::None, D::None, 0, kTextarea},
    {"tfoot", N, Opt, B, L::None, D::None, HtmlIsTableGroup | HtmlTrScope | HtmlTdScope, kSection},
    {"th", N, Opt, B, L::None, D::None, kCellRules, kCell},
    {"thead", N, Opt, B, L::None, D::None, HtmlIsTableGroup | HtmlTrScope | HtmlTdScope, kSection},
    {"title", C::EscapableRawText, End, M},
    {"tr", N, Opt, B, L::None, D::None, HtmlIsTr | HtmlLiScope | HtmlDtScope | HtmlTdScope, kTr},
    {"track", Vd, End, M, L::None, D::None, 0, kTrack},
    {"tt", N, End, I},
    {"u", N, End, I},
    {"ul", N, End, B, L::None, D::None, kP | HtmlLiScope | HtmlDtScope, kUl},
    {"var", N, End, I},
    {"video", N, End, I, L::None, D::None, 0, kVideo},
    {"wbr", Vd, End, I},
    {"xmp", C::RawText, End, B, L::None, D::None, kP},
};

// No table name is longer than this (the longest have ten characters), so a longer name is
// rejected before any comparison.
constexpr std::size_t kMaxName = 16;

// The range of the table whose names start with each letter, by the letter's low five bits.
struct Range {
    // Index of the first table entry with this initial.
    unsigned char from = 0;
    // One past the last such entry. Both fields stay 0 for a letter no name starts with, which
    // leaves the lookup loop empty.
    unsigned char to = 0;
};

// Relies on the table being sorted, so that names sharing an initial lie together. Upper and lower
// case of a letter share the low five bits: 'A' (0x41) and 'a' (0x61) both give 1.
constexpr std::array<Range, 32> makeInitials()
{
    std::array<Range, 32> r{};
    // Walks from the end, so a letter's first hit is its last entry and fixes to, and each later
    // hit moves from down to the first entry. The names starting with a are entries 0 to 8, which
    // gives {0, 9}.
    for (std::size_t k = std::size(kElements); k-- > 0;) {
        const unsigned i = static_cast<unsigned char>(kElements[k].name[0]) & 31u;
        // to is k + 1 once set and so never 0; 0 therefore marks a letter not yet seen.
        if (r[i].to == 0)
            r[i].to = static_cast<unsigned char>(k + 1);
        r[i].from = static_cast<unsigned char>(k);
    }
    return r;
}
constexpr std::array<Range, 32> kInitials = makeInitials();
// Indices and the one-past-the-end bound are held in unsigned char, so the table must stay below
// 256 entries.
static_assert(std::size(kElements) < 256);

// For each initial, a bit mask of the name lengths of raw-text elements, as HtmlElement::isRawText
// decides.
constexpr std::array<std::uint32_t, 32> makeRawTextLengths()
{
    std::array<std::uint32_t, 32> r{};
    for (const HtmlElement &e : kElements) {
        // A name of n characters sets bit n in its initial's entry: a six-letter name starting
        // with s sets bit 6 of entry 19, since 's' is 0x73.
        if (e.isRawText())
            r[static_cast<unsigned char>(e.name[0]) & 31u] |= 1u << e.name.size();
    }
    return r;
}
constexpr std::array<std::uint32_t, 32> kRawTextLengthsTable = makeRawTextLengths();

// ASCII-only folding: bytes outside A..Z, non-ASCII ones included, are left as they are and match
// only themselves.
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c | 0x20) : c;
}

// Compares a table name, which must already be lower case, against input of any case: DIV and Div
// both match div. Different lengths fail before any byte is looked at.
bool sameName(std::string_view lowerName, QByteArrayView name)
{
    if (qsizetype(lowerName.size()) != name.size())
        return false;
    for (qsizetype k = 0; k < name.size(); ++k) {
        if (lower(name[k]) != lowerName[size_t(k)])
            return false;
    }
    return true;
}

} // namespace

namespace htmldetail {
// The same masks as a plain array outside this file's anonymous namespace, each element taken from
// the compile-time table.
const std::uint32_t kRawTextLengths[32] = {
    kRawTextLengthsTable[0],  kRawTextLengthsTable[1],  kRawTextLengthsTable[2],  kRawTextLengthsTable[3],
    kRawTextLengthsTable[4],  kRawTextLengthsTable[5],  kRawTextLengthsTable[6],  kRawTextLengthsTable[7],
    kRawTextLengthsTable[8],  kRawTextLengthsTable[9],  kRawTextLengthsTable[10], kRawTextLengthsTable[11],
    kRawTextLengthsTable[12], kRawTextLengthsTable[13], kRawTextLengthsTable[14], kRawTextLengthsTable[15],
    kRawTextLengthsTable[16], kRawTextLengthsTable[17], kRawTextLengthsTable[18], kRawTextLengthsTable[19],
    kRawTextLengthsTable[20], kRawTextLengthsTable[21], kRawTextLengthsTable[22], kRawTextLengthsTable[23],
    kRawTextLengthsTable[24], kRawTextLengthsTable[25], kRawTextLengthsTable[26], kRawTextLengthsTable[27],
    kRawTextLengthsTable[28], kRawTextLengthsTable[29], kRawTextLengthsTable[30], kRawTextLengthsTable[31],
};
} // namespace htmldetail

// The whole table, in name order.
std::span<const HtmlElement> htmlElements()
{
    return kElements;
}

// Returns a pointer into the static table, or null when no element has that name in any case.
const HtmlElement *htmlElement(QByteArrayView name)
{
    // An empty or over-long name cannot match an entry.
    if (name.isEmpty() || size_t(name.size()) > kMaxName)
        return nullptr;
    const char first = lower(name[0]);
    // Needed because the range index uses only the low five bits: '!' (0x21) would otherwise share
    // index 1 with 'a'.
    if (first < 'a' || first > 'z')
        return nullptr;
    const Range range = kInitials[unsigned(first) & 31u];
    // Only entries sharing the initial are compared, at most nine for a name starting with a.
    for (unsigned k = range.from; k < range.to; ++k) {
        if (sameName(kElements[k].name, name))
            return &kElements[k];
    }
    return nullptr;
}

std::span<const HtmlAttribute> htmlGlobalAttributes()
{
    return kGlobal;
}

// Matches the name case-insensitively and returns a pointer into the static tables, or null when
// neither list has it.
const HtmlAttribute *htmlAttribute(const HtmlElement &element, QByteArrayView name)
{
    // The element's own list comes first, so were a name in both lists, the element's entry would
    // be found.
    for (const auto &list : {element.attributes, std::span<const HtmlAttribute>(kGlobal)}) {
        for (const HtmlAttribute &a : list) {
            if (sameName(a.name, name))
                return &a;
        }
    }
    return nullptr;
}
