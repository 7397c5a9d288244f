/*
 * Places the Readability window from plain rectangles. The wanted size is first cut to the
 * available area. Then the room right of the main window is tried, then the room to its left, and
 * last the preview's top left corner. topFor keeps every top inside the screen.
 */
#include "placement.h"

#include <algorithm>

namespace huebench {

QRect placeBeside(const QRect &available, const QRect &main, const QRect &preview,
                  const QSize &wanted)
{
    const int width = std::min(wanted.width(), available.width());
    int height = std::min(wanted.height(), available.height());
    const int screenRight = available.left() + available.width();
    const int screenBottom = available.top() + available.height();
    const auto topFor = [&](int y, int h) {
        return std::clamp(y, available.top(), screenBottom - h);
    };

    if (screenRight - (main.left() + main.width()) - kGap >= width)
        return {main.left() + main.width() + kGap, topFor(main.top(), height), width, height};
    if (main.left() - available.left() - kGap >= width)
        return {main.left() - kGap - width, topFor(main.top(), height), width, height};

    // Over the preview: from its top left corner on, as far as the screen lets it.
    const int left = std::clamp(preview.left(), available.left(), screenRight - width);
    const int roomBelow = screenBottom - preview.top();
    // The window shrinks to the room below the preview's top, but not under kLeastHeight. Wanting
    // 500 with 200 below gives max(200, 320) = 320, and topFor then lifts the window.
    height = std::min(height, std::max(roomBelow, std::min(kLeastHeight, height)));
    return {left, topFor(preview.top(), height), width, height};
}

} // namespace huebench
