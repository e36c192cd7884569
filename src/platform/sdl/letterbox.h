// Fitting the game's reference view into a window of any size, and mapping points both ways.
#pragma once
#include "platform/math.h"

namespace tc::sdl {

// Where the reference view lies in the window: whole view visible, aspect kept, bars elsewhere.
// Window coordinates are pixels from the top-left corner, y down.
struct Letterbox {
    int referenceWidth = 960, referenceHeight = 640;
    float x = 0, y = 0;  // top-left corner of the view in the window
    float scale = 1;     // window pixels per reference pixel
    float width() const { return float(referenceWidth) * scale; }
    float height() const { return float(referenceHeight) * scale; }
};

Letterbox fitLetterbox(int windowWidth, int windowHeight, int referenceWidth, int referenceHeight);

// Window pixel (y down) -> the game's screen coordinates (reference pixels, origin bottom-left, y up).
Vec2 windowToScreen(const Letterbox& box, Vec2 window);
Vec2 screenToWindow(const Letterbox& box, Vec2 screen);

}  // namespace tc::sdl
