/*
 * Centres the largest undistorted reference view in a window and maps points into and out of it.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace tc::sdl {

Letterbox fitLetterbox(int windowWidth, int windowHeight, int referenceWidth, int referenceHeight) {
    Letterbox box;
    box.referenceWidth = std::max(1, referenceWidth);
    box.referenceHeight = std::max(1, referenceHeight);
    float sx = float(std::max(0, windowWidth)) / float(box.referenceWidth);
    float sy = float(std::max(0, windowHeight)) / float(box.referenceHeight);
    box.scale = std::min(sx, sy);
    // For a 960 × 640 view in a 1920 × 1200 window the scales are 2 and 1.875; the smaller makes
    // the view 1800 wide, so x is 60 and y is 0.
    box.x = (float(windowWidth) - box.width()) * 0.5f;
    box.y = (float(windowHeight) - box.height()) * 0.5f;
    return box;
}

Vec2 windowToScreen(const Letterbox& box, Vec2 w) {
    // A window with no width or height has scale 0, which cannot be divided by.
    if (box.scale <= 0) return {0, 0};
    return {(w.x - box.x) / box.scale, float(box.referenceHeight) - (w.y - box.y) / box.scale};
}

Vec2 screenToWindow(const Letterbox& box, Vec2 s) {
    return {box.x + s.x * box.scale, box.y + (float(box.referenceHeight) - s.y) * box.scale};
}

}  // namespace tc::sdl
