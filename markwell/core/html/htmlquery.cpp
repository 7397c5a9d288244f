/*
 * Answers where a byte position stands in HTML text by running HtmlTokenizer from the text's start
 * and feeding each token to a TagFollower. htmlPlaceAt decides from the last token that starts
 * before the position, and from the tokenizer's state when the position is the text's very end.
 * htmlTagAt first asks htmlPlaceAt and, only for a Tag or Value place, runs the tokenizer again to
 * gather the whole tag with its attributes. Each call rescans from the start, so its cost grows
 * with the bytes read before the position.
 */
#include "core/html/htmlquery.h"

#include <algorithm>

namespace {

using K = HtmlTokenKind;

bool isQuoted(QByteArrayView text, const HtmlToken &t)
{
    // Only the value's first byte is looked at: a bare value such as x in a=x gives false.
    return text[t.start] == '"' || text[t.start] == '\'';
}

// Follows the tags as tokens go by: the tag being read and whether a raw-text body is open.
struct TagFollower {
    QByteArrayView text;
    HtmlTagSpan tag;
    bool rawBody = false;

    void take(const HtmlToken &t)
    {
        switch (t.kind) {
        case K::TagOpen:
            tag = HtmlTagSpan{};
            tag.start = t.start;
            tag.end = text.size();
            // A TagOpen of two bytes is "</", an end tag; a start tag's "<" is one byte.
            tag.closing = t.end - t.start == 2;
            rawBody = false;
            break;
        case K::TagName:
            tag.nameStart = t.start;
            tag.nameEnd = t.end;
            tag.element = htmlElement(text.sliced(t.start, t.end - t.start));
            break;
        case K::AttributeName:
            tag.attributes.push_back({t.start, t.end});
            break;
        case K::AttributeValue:
            // A value is kept only for the latest attribute that has none yet; a value with no
            // attribute before it, or a second value, is dropped.
            if (!tag.attributes.empty() && !tag.attributes.back().hasValue()) {
                tag.attributes.back().valueStart = t.start;
                tag.attributes.back().valueEnd = t.end;
            }
            break;
        case K::TagClose:
            tag.end = t.end;
            tag.closed = true;
            // An end tag, or a name the element table does not know, never opens a raw-text body.
            rawBody = !tag.closing && tag.element && tag.element->isRawText();
            break;
        default:
            break;
        }
    }
};

} // namespace

HtmlPlace htmlPlaceAt(QByteArrayView text, qsizetype pos)
{
    // A position before the start or past the end is moved to 0 or to the text's size.
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    HtmlTokenizer tokenizer(text);
    TagFollower follow{text, {}};
    HtmlToken t;
    HtmlToken last;
    bool any = false;
    while (tokenizer.next(t)) {
        if (t.start >= pos) {
            // Right before a bare value is in the value, as right behind it is.
            if (any && t.start == pos && t.kind == K::AttributeValue && !isQuoted(text, t))
                return HtmlPlace::Value;
            break;
        }
        follow.take(t);
        last = t;
        any = true;
    }
    if (!any)
        return HtmlPlace::Text;
    if (pos == text.size() && last.end == pos) {
        // At the end: the state there says what is still open.
        if (last.kind == K::AttributeValue && !isQuoted(text, last))
            return HtmlPlace::Value;
        if (!(last.kind == K::TagClose && follow.rawBody))
            return htmlPlaceOfState(tokenizer.state());
    }
    // True when the position falls within the last token, e.g. pos 5 in a comment spanning bytes 2
    // to 9.
    const bool inside = pos < last.end;
    switch (last.kind) {
    case K::TagOpen:
    case K::TagName:
    case K::TagSpace:
    case K::AttributeName:
        return HtmlPlace::Tag;
    case K::TagClose:
        return follow.rawBody ? HtmlPlace::RawText : HtmlPlace::Text;
    case K::AttributeValue:
        // A quoted value ends at its closing quote, so right behind it the place is the tag again;
        // right behind a bare value it is still the value.
        return inside || !isQuoted(text, last) ? HtmlPlace::Value : HtmlPlace::Tag;
    case K::Comment:
    case K::Declaration:
        return inside ? HtmlPlace::Comment : HtmlPlace::Text;
    case K::Text:
        return HtmlPlace::Text;
    case K::Entity:
        return follow.rawBody ? HtmlPlace::RawText : HtmlPlace::Text;
    default:
        // Only the raw-body kinds (script, style and raw text) are left here.
        return HtmlPlace::RawText;
    }
}

HtmlTagSpan htmlTagAt(QByteArrayView text, qsizetype pos)
{
    const HtmlPlace place = htmlPlaceAt(text, pos);
    if (place != HtmlPlace::Tag && place != HtmlPlace::Value)
        return {};
    HtmlTokenizer tokenizer(text);
    TagFollower follow{text, {}};
    HtmlToken t;
    // The tag is the last one opened before the position; read it to its ">".
    while (tokenizer.next(t)) {
        // Tag tokens past the position still belong to the tag being read, so reading stops only
        // at a new "<" or at a token outside any tag.
        if (t.start >= pos && (t.kind == K::TagOpen || !isTagToken(t.kind)))
            break;
        follow.take(t);
        // The first ">" at or past the position ends the tag, so no later tag is read.
        if (t.kind == K::TagClose && t.end >= pos)
            break;
    }
    return follow.tag;
}
