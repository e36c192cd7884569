#pragma once
// The draw list kept from frame to frame.
//
// It holds a command for every drawable component under a canvas or as a sprite renderer, shown
// or not, in drawing order. A frame only refreshes the commands of objects that moved, changed
// their look through a setter, were switched on or off, or had a component enabled or disabled;
// the pictures and labels of an object that only moved get their new place and nothing else.
// Anything that changes the order (a component added or destroyed, a new parent or sibling
// place, a scene load, a drawing order, particles) rebuilds it, as does a change the world was
// only told happened somewhere (World::drawVersion), which refreshes every command.
//
// A look changed by writing a component's field directly, without its setter, shows with the
// next rebuild or full refresh; the game's code uses the setters.
#include <cstdint>
#include <vector>

#include "platform/draw.h"

namespace tc {

class Component;

class DrawList {
public:
    explicit DrawList(World& world);
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Brings the list up to date. Hidden commands stay in it with `hidden` set.
    const std::vector<DrawCmd>& update();
    const std::vector<DrawCmd>& commands() const { return cmds_; }
    // Changes whenever an update changed what is drawn.
    uint64_t version() const { return version_; }
    size_t rebuilds() const { return rebuilds_; }  // for tests and the bench

private:
    struct Slot {
        Component* comp;
        Object* obj;
        int part;  // a slider's back (0) and fill (1); -1 a particle
        draw_detail::DrawKind kind = draw_detail::DrawKind::None;
        const Button* button = nullptr;  // a button on the object (it dims the object's UI)
    };
    struct LayerMark {
        Component* comp;
        int order;
    };
    void rebuild();
    void noteSlots(Object& o, size_t first);
    void addUI(Object& o);
    void addSprite(Object& o, Component& c);
    void addParticles(Object& o, Component& c);
    void refreshObject(Object& o);
    void refreshSubtree(Object& o);
    void placeSubtree(Object& o);
    bool place(size_t i);  // only the matrix and size; true when they changed
    bool refresh(size_t i);  // true when the command changed

    World& world_;
    std::vector<DrawCmd> cmds_;
    std::vector<Slot> slots_;
    std::vector<LayerMark> layers_;         // drawing orders the list was sorted by
    std::vector<Component*> particleLayers_;
    uint64_t structureSeen_ = ~0ull, drawVersionSeen_ = ~0ull;
    uint32_t build_ = 0;
    uint64_t version_ = 1;
    size_t rebuilds_ = 0;
    bool changed_ = false;
    bool hadParticles_ = false;
    DrawCmd scratch_;
};

}  // namespace tc
