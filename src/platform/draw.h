#pragma once
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ui.h"

namespace tc {

class World;
class Object;

// One thing to draw, in world units. The front end maps world to screen through the main camera.
struct DrawCmd {
    enum Kind { Picture, Label, Particle } kind = Picture;
    const Object* object = nullptr;
    Affine matrix;  // object space -> world; the rectangle is centred on the origin
    Vec2 size;      // object-space size of the rectangle
    Sprite sprite;
    Color color;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool flipX = false;
    const std::string* text = nullptr;
    int fontSize = 32;
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

// Everything visible this frame, back to front: sprite renderers and canvases by sorting order
// (ties in hierarchy order); inside a canvas, children in order (later on top).
std::vector<DrawCmd> buildDrawList(World& world);

// A cheap fingerprint of a draw list: equal lists give equal values, so an unchanged frame can be skipped.
uint64_t drawListHash(const std::vector<DrawCmd>& list);

// UI objects that can take a press, back to front (the last one is on top).
void forEachPressable(World& world, const std::function<void(Object&)>& fn);

}  // namespace tc
