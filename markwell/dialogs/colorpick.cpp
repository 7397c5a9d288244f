/*
 * Holds helpers for the element dialogs' colour rows and swatches. PickColor runs the editor's
 * colour dialog and turns its number into a ColorValue. connectColorPicker wires a combo box and a
 * Browse button so that either way to a colour reaches the preview callback. The swatch and label
 * helpers each read or write one palette role: Window for a swatch, WindowText for a label.
 */
#include "colorpick.h"

#include "../text/desktop.h"
#include "../core/app/commondialog.h"
#include "../text/editor.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>

std::optional<ColorValue> PickColor(Editor &editor, QWidget *parent)
{
    CommonDialog &cd = editor.commonDialog();
    cd.color = 255; // red, whatever was picked before
    // A false return from showColor means the pick was cancelled, and it yields no value.
    if (!editor.desktop().showColor(parent, cd))
        return std::nullopt;
    return colorFromNumber(cd.color);
}

QColor toQColor(const ColorValue &color)
{
    return QColor(color.red, color.green, color.blue);
}

void connectColorPicker(Editor &editor, QWidget *dialog, QComboBox *combo, QPushButton *browse,
                        const std::function<void(const QColor &)> &preview)
{
    QObject::connect(combo, &QComboBox::activated, dialog, [combo, preview](int index) {
        // Only a pick from the list previews; typed text calls nothing here, and a name without a
        // table colour or an empty preview is skipped.
        if (const auto named = NamedColorPreview(combo->itemText(index)); named && preview)
            preview(toQColor(*named));
    });
    QObject::connect(browse, &QPushButton::clicked, dialog, [&editor, dialog, combo, preview] {
        if (const auto color = PickColor(editor, dialog)) {
            combo->setEditText(HtmlColorText(*color));
            if (preview)
                preview(toQColor(*color));
        }
    });
}

QWidget *makeSwatch(const QString &objectName, const QColor &color, QWidget *parent)
{
    auto *swatch = new QFrame(parent);
    swatch->setObjectName(objectName);
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without automatic fill, the frame would not paint the Window colour that setSwatchColor
    // sets.
    swatch->setAutoFillBackground(true);
    setSwatchColor(swatch, color);
    return swatch;
}

void setSwatchColor(QWidget *swatch, const QColor &color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
}

QColor swatchColor(const QWidget *swatch)
{
    return swatch->palette().color(QPalette::Window);
}

void setTextColor(QWidget *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QColor textColor(const QWidget *label)
{
    return label->palette().color(QPalette::WindowText);
}
