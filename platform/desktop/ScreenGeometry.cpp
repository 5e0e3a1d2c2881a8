/*
 * Finds the hot corner that holds a point and tells whether a rectangle fits in a screen's
 * available area, in 64 bits so that adding 32-bit coordinates and sizes cannot overflow.
 */
#include "platform/desktop/ScreenGeometry.h"

namespace ScreenGeometry {

namespace {

bool contains(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t x, int64_t y) {
    return left <= x && x < right && top <= y && y < bottom;
}

bool withinArea(int64_t left, int64_t top, int64_t width, int64_t height, const QRect& area) {
    return left >= area.left() && left + width <= int64_t(area.left()) + area.width() &&
           top >= area.top() && top + height <= int64_t(area.top()) + area.height();
}

} // namespace

int32_t CornerAt(int32_t x, int32_t y, const QRect& screen, int32_t size) {
    // Right and bottom are exclusive edges, taken from the size because QRect::right() is left +
    // width - 1. On a screen 800 wide from 0, size 3 gives x 797 to 799.
    const int64_t left = screen.left(), top = screen.top();
    const int64_t right = left + screen.width(), bottom = top + screen.height();
    if (contains(left, top, left + size, top + size, x, y))
        return 1;
    if (contains(right - size, top, right, top + size, x, y))
        return 2;
    if (contains(left, bottom - size, left + size, bottom, x, y))
        return 3;
    if (contains(right - size, bottom - size, right, bottom, x, y))
        return 4;
    return 0;
}

bool IsOnscreen(int32_t left, int32_t top, int32_t width, int32_t height, int32_t screen,
                const std::vector<QRect>& availableAreas) {
    if (screen == -1) {
        // A single area must hold the whole rectangle; one that straddles two neighbouring areas
        // fails.
        for (const QRect& area : availableAreas)
            if (withinArea(left, top, width, height, area))
                return true;
        return false;
    }
    if (screen < 0 || size_t(screen) >= availableAreas.size())
        return false;
    return withinArea(left, top, width, height, availableAreas[size_t(screen)]);
}

} // namespace ScreenGeometry
