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
    // Kept in a retained list (DrawList) while switched off; never set by buildDrawList. Beside the
    // matrix, so moving a command reads one cache line.
    bool hidden = false;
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

class ParticleSystem;

// The pieces both draw lists are made of.
namespace draw_detail {
enum class DrawKind { None, Image, Text, Slider, Sprite, Particles, Button };
// What a component contributes to drawing, found once per dynamic type.
DrawKind drawKindOf(const Component& c);
// A button on the object that cannot be pressed dims its pictures and labels.
bool dimmedBy(const Object& o);
// The command for an image, label, sprite renderer or slider part (0 back, 1 fill) at `m`.
void fillCommand(DrawCmd& d, const Component& c, DrawKind kind, int part, const Object& o, const Affine& m, bool dim);
void addParticles(std::vector<DrawCmd>& out, const ParticleSystem& ps);

// A drawing layer: a canvas with its whole subtree, or a sprite renderer or particle effect
// standing alone outside canvases.
struct Layer {
    int order;
    Object* root;
    Component* comp;
    bool canvas;
};
enum class LayerScope {
    Shown,      // what is active and enabled (a list built for this frame)
    All,        // shown or not (the kept list, so switching something on never reorders it)
    Canvases,   // shown canvases only (where presses land)
};
// The layers of the scene and then the kept objects, by drawing order, ties in hierarchy order.
std::vector<Layer> collectLayers(World& world, LayerScope scope);
}  // namespace draw_detail

}  // namespace tc
