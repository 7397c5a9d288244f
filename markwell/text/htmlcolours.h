#pragma once
// The colours of the HTML lexer's styles: one set for light paper and one for dark, each
// readable on its paper.

#include <QColor>

// Whether text on this paper wants the colours for dark paper.
bool IsDarkPaper(const QColor &paper);
// The colour of one of the HTML lexer's styles; styles without a colour of their own keep
// the text colour.
QColor HtmlStyleColour(int style, bool darkPaper, const QColor &text);
