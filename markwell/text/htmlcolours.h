#pragma once
// The colours of the HTML styles: one set for light paper and one for dark, each readable on
// its paper.

#include "../core/html/htmllexer.h"

#include <QColor>

// Whether text on this paper wants the colours for dark paper.
bool isDarkPaper(const QColor &paper);
// The colour of one of the HTML styles; styles without a colour of their own keep the text
// colour.
QColor htmlStyleColour(HtmlStyle style, bool darkPaper, const QColor &text);
