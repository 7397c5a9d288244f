/*
 * Maps each place in the main window to its status-bar hint, filling in the kind's hint name for
 * the per-kind places, and supplies the About window's tips as one text. Hint uses colourKinds
 * only for that name. Window and Frame get the empty text.
 */
#include "hints.h"

#include "colour.h"

#include <QStringList>

namespace huebench {

QString Hint(HintPlace place, int kind)
{
    // A kind outside 0..4 gives an empty name instead of indexing past the table.
    // Hint(HintPlace::Swatch, 9) then yields "Shows the  color." with two spaces.
    const QString name = kind >= 0 && kind < kKindCount
                             ? QLatin1String(colourKinds()[size_t(kind)].hintName)
                             : QString();
    switch (place) {
    case HintPlace::Window:
    case HintPlace::Frame:
        // These two places have no hint; the empty text is their answer.
        return QString();
    case HintPlace::BodyTag:
        return QStringLiteral("Displays the HTML body tag.");
    case HintPlace::Preview:
        return QStringLiteral("Previews the background color.");
    case HintPlace::RgbSliders:
        return QStringLiteral("Selects the RGB Sliders method.");
    case HintPlace::ColourDialogBox:
        return QStringLiteral("Selects the Color Dialog Box method.");
    case HintPlace::SampleLabel:
        // The name comes from the table, so kind 3 gives "Previews the visited link color."
        return QLatin1String("Previews the ") + name + QLatin1String(" color.");
    case HintPlace::CopyButton:
        return QStringLiteral("Copys the body tag into the clipboard");
    case HintPlace::ResetButton:
        return QStringLiteral("Resets all colors to default");
    case HintPlace::GradientButton:
        return QStringLiteral("Enters gradient mode.");
    case HintPlace::Swatch:
        // Swatch, PickButton, ColourText and ScreenButton use the same name lookup. Kind 0 here
        // gives "Shows the background color."
        return QLatin1String("Shows the ") + name + QLatin1String(" color.");
    case HintPlace::PickButton:
        return QLatin1String("Selects the ") + name + QLatin1String(" color.");
    case HintPlace::ColourText:
        return QLatin1String("Displays the hex code for the ") + name + QLatin1String(" color.");
    case HintPlace::ScreenButton:
        return QLatin1String("Picks the ") + name + QLatin1String(" color from the screen.");
    }
    // Reached only for a value outside the enumerators, since every case above returns.
    return QString();
}

QString aboutTips()
{
    // Each string is one line of the tips, and the single-space strings stand as near-blank lines
    // between tips. The list is static, so it is built on the first call only.
    static const QStringList lines = {
        QStringLiteral("I hope this program is simple enough that you don't require a help "),
        QStringLiteral("file, so I didn't make one.  Instead, I will just show you some tips:"),
        QStringLiteral(" "),
        QStringLiteral("-You can right-click on the Body Tag buttons and choose clear "),
        QStringLiteral("which will reset that tag and resulting color."),
        QStringLiteral(" "),
        QStringLiteral("-Clicking once (with the right or left mouse button) on any of the "),
        QStringLiteral("text fields will select the entire field.  If you use the right mouse "),
        QStringLiteral("button, you will have quick access to copy that field."),
        QStringLiteral(" "),
        QStringLiteral("-All options and schemes are saved in the registry.  If you do not "),
        QStringLiteral("know what that is, you don't need to.  If you do know what it is, I "),
        QStringLiteral("suggest not screwing around with the settings.  If you do, and the "),
        QStringLiteral("program starts crashing or not working correctly, you can delete the "),
        QStringLiteral("whole directory named \"Huebench\", but you will lose all saved "),
        QStringLiteral("settings."),
        QStringLiteral(" "),
        QStringLiteral("-There are some shortcuts when you choose the RGB Sliders.  You "),
        QStringLiteral("can type directly in the text box to choose a color from 0 to 255).  "),
        QStringLiteral("You can also hit the + or - keys to go up and down by one if you "),
        QStringLiteral("are in the text box. "),
        QStringLiteral(" "),
        QStringLiteral("-File, Readability (Ctrl+R) shows how easy your colors are to read: "),
        QStringLiteral("one line on top says what fails, then the contrast of each text "),
        QStringLiteral("color with the background and whether it meets WCAG levels AA and "),
        QStringLiteral("AAA (a tick or a cross), and, where the Options leave links without "),
        QStringLiteral("underline, link and visited against the text (3:1).  For a failing "),
        QStringLiteral("color it offers the nearest color of the same hue that passes; click "),
        QStringLiteral("it to use it.  It shows the preview as people with color blindness "),
        QStringLiteral("see it, with the contrasts they see, and the colors as CSS to copy "),
        QStringLiteral("(Alt+C).  It follows the main window while both are open; Escape "),
        QStringLiteral("closes it and Ctrl+R goes back to the main window."),
    };
    // The first two strings become two lines separated by carriage return and line feed; nothing
    // is added after the last line.
    return lines.join(QLatin1String("\r\n"));
}

} // namespace huebench
