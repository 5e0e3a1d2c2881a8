// Tests of points and rectangles against screens, in global screen pixels.
#pragma once

#include <QRect>

#include <cstdint>
#include <vector>

namespace ScreenGeometry {

// The hot-corner code of the point on the screen: 1 top left, 2 top right, 3 bottom left,
// 4 bottom right, each a size x size square inside the screen, tested in that order; 0 none.
int32_t CornerAt(int32_t x, int32_t y, const QRect& screen, int32_t size);

// Whether the rectangle lies wholly within the available area of the screen of that index, or of
// any screen with index -1; touching an edge of the area counts as within.
bool IsOnscreen(int32_t left, int32_t top, int32_t width, int32_t height, int32_t screen,
                const std::vector<QRect>& availableAreas);

} // namespace ScreenGeometry
