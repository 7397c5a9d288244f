#pragma once
// The colour pick behind every "Browse" button, and the swatches that show a colour.

#include "namedcolors.h"

#include <QColor>
#include <functional>
#include <optional>

class Editor;
class QComboBox;
class QPushButton;
class QWidget;

// Shows the colour dialog through the editor's common-dialog component, starting on red
// with the full dialog open; nothing when the user cancels.
std::optional<ColorValue> PickColor(Editor &editor, QWidget *parent);

QColor toQColor(const ColorValue &color);

// A colour picker's two ways to a colour: a pick from `combo`'s list makes the text that name
// and previews its table colour; `browse` runs PickColor and makes the text the colour's HTML
// text. `preview` (may be empty) shows the colour; a cancelled pick changes nothing.
void connectColorPicker(Editor &editor, QWidget *dialog, QComboBox *combo, QPushButton *browse,
                        const std::function<void(const QColor &)> &preview);

// A sunken panel that shows one colour as its background.
QWidget *makeSwatch(const QString &objectName, const QColor &color, QWidget *parent = nullptr);
void setSwatchColor(QWidget *swatch, const QColor &color);
QColor swatchColor(const QWidget *swatch);
// A label's text colour.
void setTextColor(QWidget *label, const QColor &color);
QColor textColor(const QWidget *label);
