/*
 * Maps each HTML highlighting style to a colour from one of two fixed sets, one for light paper
 * and one for dark. isDarkPaper decides which set applies from the paper colour's lightness, and
 * htmlStyleColour looks the style up in that set. Styles that have no colour of their own get back
 * the text colour the caller passes in.
 */
#include "htmlcolours.h"

namespace {

// The colours of the HTML styles, one set for light and one for dark paper.
struct StyleColours {
    QColor tag, attribute, value, comment, entity, keyword, number, doctype;
};

const StyleColours &coloursFor(bool darkPaper)
{
    // Built once on first call and returned by reference; values follow the field order from tag
    // to doctype.
    static const StyleColours light{QColor(0x0b, 0x3d, 0x91), QColor(0x9c, 0x2a, 0x00), QColor(0x6a, 0x1b, 0x9a),
                                    QColor(0x2e, 0x6b, 0x30), QColor(0x80, 0x55, 0x00), QColor(0x00, 0x33, 0xb3),
                                    QColor(0x0b, 0x6a, 0x6a), QColor(0x5a, 0x5a, 0x5a)};
    static const StyleColours dark{QColor(0x82, 0xaa, 0xff), QColor(0xff, 0xcb, 0x6b), QColor(0xc3, 0xe8, 0x8d),
                                   QColor(0x8c, 0xb8, 0x8c), QColor(0xf7, 0x8c, 0x6c), QColor(0xc7, 0x92, 0xea),
                                   QColor(0x89, 0xdd, 0xff), QColor(0xb8, 0xb8, 0xb8)};
    return darkPaper ? dark : light;
}

// Which colour each style takes; the text of pages and of scripts keeps the text colour.
QColor styleColour(HtmlStyle style, const StyleColours &c, const QColor &text)
{
    switch (style) {
    case HtmlStyle::Tag:
        return c.tag;
    case HtmlStyle::Attribute:
        return c.attribute;
    case HtmlStyle::Value:
    // Some style pairs share a colour, so HTML values and script strings look alike.
    case HtmlStyle::ScriptString:
        return c.value;
    case HtmlStyle::Entity:
        return c.entity;
    case HtmlStyle::Comment:
    case HtmlStyle::ScriptComment:
        return c.comment;
    case HtmlStyle::Declaration:
        return c.doctype;
    case HtmlStyle::ScriptKeyword:
        return c.keyword;
    case HtmlStyle::ScriptNumber:
    case HtmlStyle::StyleSheet:
        return c.number;
    // Plain text and script text fall out of the switch and keep the caller's text colour.
    case HtmlStyle::Text:
    case HtmlStyle::Script:
        break;
    }
    return text;
}

} // namespace

bool isDarkPaper(const QColor &paper)
{
    // Lightness runs from 0 to 1; a colour of exactly 0.5 counts as light paper.
    return paper.lightnessF() < 0.5;
}

QColor htmlStyleColour(HtmlStyle style, bool darkPaper, const QColor &text)
{
    return styleColour(style, coloursFor(darkPaper), text);
}
