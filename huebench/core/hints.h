#pragma once
// Status-bar hints of the main window and the About window's tips.

#include <QString>

namespace huebench {

enum class HintPlace {
    Window,         // the main window outside every control
    Frame,          // either frame outside its controls
    BodyTag,        // Text1
    Preview,        // picBackground outside the sample labels
    RgbSliders,     // Option1
    ColourDialogBox, // Option2
    SampleLabel,    // Label1(kind), kind 1..4
    CopyButton,     // cmdCopyClear(0)
    ResetButton,    // cmdCopyClear(1)
    GradientButton, // cmdCopyClear(2)
    Swatch,         // picColorBox(kind)
    PickButton,     // cmdBodyTags(kind)
    ColourText,     // txtTag(kind)
    ScreenButton,   // cmdPickScreen(kind)
};

// The hint for a place; kind matters only for the per-kind places.
QString Hint(HintPlace place, int kind = 0);

// The About window's tips, lines joined by a carriage return and line feed.
QString aboutTips();

} // namespace huebench
