/*
 * Turns a Scheme into its five colour texts, one per kind in colourKinds order, and builds either
 * the BODY tag or the matching CSS rules from them. Both outputs leave out empty kinds and give
 * the empty text when all five are empty.
 */
#include "bodytag.h"

namespace huebench {

ColourTexts colourTexts(const Scheme &scheme)
{
    ColourTexts texts;
    for (int kind = 0; kind < kKindCount; ++kind)
        texts[size_t(kind)] = scheme.colourText(kind);
    return texts;
}

QString MakeHTML(const Scheme &scheme)
{
    return MakeHTML(colourTexts(scheme));
}

QString cssRules(const Scheme &scheme)
{
    return cssRules(colourTexts(scheme));
}

QString MakeHTML(const ColourTexts &colourTexts)
{
    bool allEmpty = true;
    QString joined;
    for (int kind = 0; kind < kKindCount; ++kind) {
        const QString &text = colourTexts[size_t(kind)];
        if (!text.isEmpty())
            allEmpty = false;
        // A seven-character text such as "#C0C0C0" becomes "bgcolor=#C0C0C0 " for kind 0. Texts of
        // any other length are appended raw, with no attribute or space.
        if (text.size() == 7)
            joined += QLatin1String(colourKinds()[size_t(kind)].attribute) + text + QLatin1Char(' ');
        else
            joined += text;
    }
    if (allEmpty)
        return QString();
    qsizetype from = 0;
    qsizetype to = joined.size();
    // Only the end spaces go, so "text=#000000 " becomes "<body text=#000000>".
    while (from < to && joined[from] == QLatin1Char(' '))
        ++from;
    while (to > from && joined[to - 1] == QLatin1Char(' '))
        --to;
    return QLatin1String("<body ") + joined.sliced(from, to - from) + QLatin1Char('>');
}

QString cssRules(const ColourTexts &colourTexts)
{
    const auto declaration = [&](int kind, const char *property) {
        const QString &text = colourTexts[size_t(kind)];
        return text.isEmpty() ? QString()
                              : QLatin1Char(' ') + QLatin1String(property) + QLatin1String(": ")
                                    + text + QLatin1Char(';');
    };
    const auto rule = [](const char *selector, const QString &declarations) {
        return declarations.isEmpty() ? QString()
                                      : QLatin1String(selector) + QLatin1String(" {")
                                            + declarations + QLatin1String(" }\n");
    };
    // Kinds are indexed as in colourKinds: 0 (background) and 1 (text) share the body rule. With
    // only text set, the result is "body { color: #000000; }\n".
    return rule("body", declaration(0, "background-color") + declaration(1, "color"))
           + rule("a:link", declaration(2, "color")) + rule("a:visited", declaration(3, "color"))
           + rule("a:active", declaration(4, "color"));
}

} // namespace huebench
