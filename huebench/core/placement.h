#pragma once
// Where the Readability window goes, worked out without a window.

#include <QRect>
#include <QSize>

namespace huebench {

// Frame rectangles in screen coordinates. Beside the main window where the screen has room
// (the right first, then the left); else over the main window's preview area, which the window
// repeats, so that the colour buttons, the menu and the BODY tag stay in view. Never larger than
// the screen's available area and always inside it; over the preview it shrinks to the room
// below the preview's top before it moves up over anything else.
QRect placeBeside(const QRect &available, const QRect &main, const QRect &preview,
                  const QSize &wanted);

// The least height worth giving the window before it moves up rather than shrinks.
constexpr int kLeastHeight = 320;
constexpr int kGap = 8;

} // namespace huebench
