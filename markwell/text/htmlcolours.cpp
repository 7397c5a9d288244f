#include "htmlcolours.h"

#include <Qsci/qscilexerhtml.h>

namespace {

// The colours of the HTML lexer's styles, one set for light and one for dark paper.
struct StyleColours {
    QColor tag, attribute, value, comment, entity, keyword, number, doctype;
};

const StyleColours &coloursFor(bool darkPaper)
{
    static const StyleColours light{QColor(0x0b, 0x3d, 0x91), QColor(0x9c, 0x2a, 0x00), QColor(0x6a, 0x1b, 0x9a),
                                    QColor(0x2e, 0x6b, 0x30), QColor(0x80, 0x55, 0x00), QColor(0x00, 0x33, 0xb3),
                                    QColor(0x0b, 0x6a, 0x6a), QColor(0x5a, 0x5a, 0x5a)};
    static const StyleColours dark{QColor(0x82, 0xaa, 0xff), QColor(0xff, 0xcb, 0x6b), QColor(0xc3, 0xe8, 0x8d),
                                   QColor(0x8c, 0xb8, 0x8c), QColor(0xf7, 0x8c, 0x6c), QColor(0xc7, 0x92, 0xea),
                                   QColor(0x89, 0xdd, 0xff), QColor(0xb8, 0xb8, 0xb8)};
    return darkPaper ? dark : light;
}

// Which colour each style of the HTML lexer takes; styles not named keep the text colour.
QColor styleColour(int style, const StyleColours &c, const QColor &text)
{
    using H = QsciLexerHTML;
    switch (style) {
    case H::Tag:
    case H::UnknownTag:
    case H::XMLTagEnd:
    case H::XMLStart:
    case H::XMLEnd:
    case H::Script:
    case H::ASPAtStart:
    case H::ASPStart:
    case H::PHPStart:
    case H::JavaScriptStart:
    case H::ASPJavaScriptStart:
        return c.tag;
    case H::Attribute:
    case H::UnknownAttribute:
        return c.attribute;
    case H::HTMLNumber:
    case H::HTMLDoubleQuotedString:
    case H::HTMLSingleQuotedString:
    case H::HTMLValue:
    case H::SGMLDoubleQuotedString:
    case H::SGMLSingleQuotedString:
    case H::JavaScriptDoubleQuotedString:
    case H::JavaScriptSingleQuotedString:
    case H::JavaScriptUnclosedString:
    case H::JavaScriptRegex:
    case H::ASPJavaScriptDoubleQuotedString:
    case H::ASPJavaScriptSingleQuotedString:
    case H::ASPJavaScriptUnclosedString:
    case H::ASPJavaScriptRegex:
        return c.value;
    case H::HTMLComment:
    case H::ASPXCComment:
    case H::SGMLComment:
    case H::SGMLParameterComment:
    case H::CDATA:
    case H::JavaScriptComment:
    case H::JavaScriptCommentLine:
    case H::JavaScriptCommentDoc:
    case H::ASPJavaScriptComment:
    case H::ASPJavaScriptCommentLine:
    case H::ASPJavaScriptCommentDoc:
        return c.comment;
    case H::Entity:
    case H::SGMLEntity:
    case H::SGMLSpecial:
        return c.entity;
    case H::JavaScriptKeyword:
    case H::ASPJavaScriptKeyword:
        return c.keyword;
    case H::JavaScriptNumber:
    case H::ASPJavaScriptNumber:
        return c.number;
    case H::SGMLDefault:
    case H::SGMLCommand:
    case H::SGMLParameter:
    case H::SGMLBlockDefault:
    case H::SGMLError:
        return c.doctype;
    default:
        return text;
    }
}

} // namespace

bool IsDarkPaper(const QColor &paper)
{
    return paper.lightnessF() < 0.5;
}

QColor HtmlStyleColour(int style, bool darkPaper, const QColor &text)
{
    return styleColour(style, coloursFor(darkPaper), text);
}
