#pragma once
// The colour pick behind every "Browse" button, and the swatches that show a colour.

#include "namedcolors.h"

#include <QColor>
#include <optional>

class Editor;
class QWidget;

// Shows the colour dialog through the editor's common-dialog component, starting on red
// with the full dialog open; nothing when the user cancels.
std::optional<ColorValue> PickColor(Editor &editor, QWidget *parent);

QColor toQColor(const ColorValue &color);

// A sunken panel that shows one colour as its background.
QWidget *makeSwatch(const QString &objectName, const QColor &color, QWidget *parent = nullptr);
void setSwatchColor(QWidget *swatch, const QColor &color);
QColor swatchColor(const QWidget *swatch);
// A label's text colour.
void setTextColor(QWidget *label, const QColor &color);
QColor textColor(const QWidget *label);
