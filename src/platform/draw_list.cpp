/*
 * Keeps draw commands between frames and redoes as little as it can. Slots and commands are
 * parallel arrays: slot i says which component and part command i is made from. Each object
 * remembers its range of slots, stamped with the number of the build that gave it, so a moved
 * object finds its commands without a search. Each update picks one of three paths: a rebuild of
 * everything, a refresh of every command, or a visit to just the subtrees the world reports as
 * moved or changed.
 */
#include "platform/draw_list.h"

#include <algorithm>
#include <cstring>

#include "platform/assert.h"
#include "platform/particles.h"
#include "platform/world.h"

namespace tc {

using draw_detail::DrawKind;

// Move tracking in the world is on for as long as this list lives. The destructor reaches back
// into the world, so the world must outlive the list.
DrawList::DrawList(World& world) : world_(world) { world_.trackMovesForDrawing(true); }
DrawList::~DrawList() { world_.trackMovesForDrawing(false); }

namespace {

const Button* buttonOn(const Object& o) {
    for (auto& cp : o.components())
        if (cp->alive() && draw_detail::drawKindOf(*cp) == DrawKind::Button) return static_cast<const Button*>(cp.get());
    return nullptr;
}

// The matrix is compared bit by bit, so 0 and -0 count as different, which costs one needless
// update at most. Text is compared by address and not by its characters.
bool sameCmd(const DrawCmd& a, const DrawCmd& b) {
    return a.hidden == b.hidden && a.kind == b.kind && std::memcmp(&a.matrix, &b.matrix, sizeof a.matrix) == 0 &&
           a.size == b.size && a.sprite.id == b.sprite.id && a.color == b.color && a.filled == b.filled &&
           a.fillMethod == b.fillMethod && a.fillOrigin == b.fillOrigin && a.fillAmount == b.fillAmount &&
           a.preserveAspect == b.preserveAspect && a.flipX == b.flipX && a.text == b.text && a.fontSize == b.fontSize &&
           a.align == b.align && a.bold == b.bold;
}

}  // namespace

void DrawList::rebuild() {
    ++rebuilds_;
    // A new build number makes the slot range stored on each object stale at once, without a visit
    // to any of them.
    ++build_;
    cmds_.clear();
    slots_.clear();
    layers_.clear();
    particleLayers_.clear();
    // Every object takes part, shown or not, so switching one on or off never reorders the list.
    for (auto& l : draw_detail::collectLayers(world_, draw_detail::LayerScope::All)) {
        layers_.push_back({l.comp, l.order});
        if (l.canvas) addUI(*l.root);
        else if (draw_detail::drawKindOf(*l.comp) == DrawKind::Sprite) addSprite(*l.root, *l.comp);
        else addParticles(*l.root, *l.comp);
    }
    hadParticles_ = false;
    // Filling comes after the layout, once every slot has its place. Particle slots, marked by
    // part -1, were written in full when they were added and are only noted here.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].part >= 0) refresh(i);
        else hadParticles_ = true;
    changed_ = true;
}

// The object's commands are the slots from `first` on.
void DrawList::noteSlots(Object& o, size_t first) {
    o.drawBuild_ = build_;
    o.drawFirst_ = uint32_t(first);
    o.drawCount_ = uint32_t(slots_.size() - first);
}

void DrawList::addUI(Object& o) {
    // Say an image and a slider sit on one object and 6 slots exist already: the image gets slot
    // 6, the slider 7 and 8, and the object notes first 6, count 3.
    size_t first = slots_.size();
    for (auto& cp : o.components()) {
        Component* c = cp.get();
        if (!c->alive()) continue;
        DrawKind kind = draw_detail::drawKindOf(*c);
        if (kind == DrawKind::None || kind == DrawKind::Button) continue;
        if (kind == DrawKind::Particles) {
            addParticles(o, *c);
            continue;
        }
        int parts = kind == DrawKind::Slider ? 2 : 1;
        for (int part = 0; part < parts; ++part) {
            slots_.push_back({c, &o, part, kind, buttonOn(o)});
            cmds_.emplace_back();
        }
    }
    // Noted before going down to the children, so the range covers this object's own slots and
    // none of theirs.
    noteSlots(o, first);
    for (size_t i = 0; i < o.children().size(); ++i) addUI(*o.children()[i]);
}

void DrawList::addSprite(Object& o, Component& c) {
    size_t first = slots_.size();
    slots_.push_back({&c, &o, 0, DrawKind::Sprite, nullptr});
    cmds_.emplace_back();
    // A sprite renderer's object may hold a second one; both keep their own slots.
    if (o.drawBuild_ == build_) o.drawCount_ = uint32_t(slots_.size() - o.drawFirst_);
    else noteSlots(o, first);
}

// Particles are drawn as they are now; they rebuild the list while any are alive.
void DrawList::addParticles(Object& o, Component& c) {
    // Remembered even when it is switched off or has no particles yet, so update can notice the
    // moment it starts to play.
    particleLayers_.push_back(&c);
    if (!o.activeInHierarchy() || !c.enabled()) return;
    // This appends finished commands straight to the list. The slots are then topped up to the
    // same length, since both arrays must be indexed alike.
    draw_detail::addParticles(cmds_, static_cast<ParticleSystem&>(c));
    while (slots_.size() < cmds_.size()) slots_.push_back({&c, &o, -1});
}

// Brings one command in line with its component and tells whether it changed. A hidden command
// keeps its old contents and only has its flag set; when it shows again, the flag differs from the
// new command's and the whole command is copied over.
bool DrawList::refresh(size_t i) {
    TC_ASSERT(i < slots_.size() && slots_.size() == cmds_.size(), "each draw slot has its command");
    const Slot& s = slots_[i];
    DrawCmd& d = cmds_[i];
    Object& o = *s.obj;
    if (!o.activeInHierarchy() || !s.comp->enabled()) {
        if (d.hidden) return false;
        d.hidden = true;
        return true;
    }
    // Built aside, to be compared with what is there (a sprite's name is interned: nothing allocates).
    scratch_ = DrawCmd{};
    bool dim = s.button && (!s.button->interactable || !s.button->enabled());
    draw_detail::fillCommand(scratch_, *s.comp, s.kind, s.part, o, o.worldMatrix(), dim);
    // A label's command points at its text, so a label looked at again counts as changed.
    if (sameCmd(scratch_, d) && d.kind != DrawCmd::Label) return false;
    d = scratch_;
    return true;
}

void DrawList::refreshObject(Object& o) {
    // An object with an older stamp has no slots in this build, and its stored numbers could now
    // belong to other objects.
    if (o.drawBuild_ != build_) return;
    TC_ASSERT(o.drawFirst_ + o.drawCount_ <= slots_.size(), "an object's draw slots lie within the list");
    for (uint32_t k = 0; k < o.drawCount_; ++k) {
        size_t i = o.drawFirst_ + k;
        // A range may hold slots of others. With two sprite renderers on one object at slots 2 and
        // 5, it runs from 2 with count 4, and the owner check skips 3 and 4.
        if (slots_[i].obj == &o && slots_[i].part >= 0 && refresh(i)) changed_ = true;
    }
}

void DrawList::refreshSubtree(Object& o) {
    refreshObject(o);
    for (auto& c : o.children()) refreshSubtree(*c);
}

bool DrawList::place(size_t i) {
    const Slot& s = slots_[i];
    DrawCmd& d = cmds_[i];
    if (d.hidden) return false;  // placed in full when it shows again: showing it notes its look
    // Sliders and sprite renderers take the full path. A sprite renderer's size is its own, so
    // copying the object's size below would be wrong for it.
    if (s.kind != DrawKind::Image && s.kind != DrawKind::Text) return refresh(i);
    Affine m = s.obj->worldMatrix();
    Vec2 size = s.obj->size;
    if (std::memcmp(&m, &d.matrix, sizeof m) == 0 && size == d.size) return false;
    d.matrix = m;
    d.size = size;
    return true;
}

// Children are visited even when this object has no slots in the build, because their world
// matrices follow from its own.
void DrawList::placeSubtree(Object& o) {
    if (o.drawBuild_ == build_)
        for (uint32_t k = 0; k < o.drawCount_; ++k) {
            size_t i = o.drawFirst_ + k;
            if (slots_[i].obj == &o && slots_[i].part >= 0 && place(i)) changed_ = true;
        }
    for (auto& c : o.children()) placeSubtree(*c);
}

const std::vector<DrawCmd>& DrawList::update() {
    changed_ = false;
    // This check has to come before the loops below: they follow component pointers kept since the
    // last rebuild, which are good only while the structure is unchanged.
    bool full = world_.drawStructure != structureSeen_;
    if (!full)
        for (auto& l : layers_) {
            DrawKind kind = draw_detail::drawKindOf(*l.comp);
            // Sorting orders are compared on each update, so a canvas going from 0 to 5 forces a
            // new sort. A layer that is neither sprite nor particles is a canvas, which the last
            // cast relies on.
            int order = kind == DrawKind::Sprite      ? static_cast<SpriteRenderer*>(l.comp)->sortingOrder
                        : kind == DrawKind::Particles ? 1000
                                                      : static_cast<Canvas*>(l.comp)->sortingOrder;
            if (order != l.order) full = true;
        }
    // Particles come and go every frame while they play (and the frame after the last one goes).
    if (!full && hadParticles_) full = true;
    if (!full)
        for (auto* c : particleLayers_)
            if (!static_cast<ParticleSystem*>(c)->particles().empty()) full = true;
    if (full) {
        // Both counters are noted and the waiting moves taken with an empty callback, since the
        // rebuild reads every object's present state anyway.
        structureSeen_ = world_.drawStructure;
        drawVersionSeen_ = world_.drawVersion;
        world_.takeMoved(World::kMovedDraw, [](Object&) {});
        rebuild();
    } else {
        if (world_.drawVersion != drawVersionSeen_) {
            // Told only that something changed somewhere: every command is looked at again.
            drawVersionSeen_ = world_.drawVersion;
            world_.takeMoved(World::kMovedDraw, [](Object&) {});
            for (size_t i = 0; i < slots_.size(); ++i)
                if (slots_[i].part >= 0 && refresh(i)) changed_ = true;
        } else {
            world_.takeMovedForDrawing([this](Object& o, bool look) {
                // Either way the whole subtree is visited, as a child's place and active state
                // depend on its ancestors.
                if (look) refreshSubtree(o);
                else placeSubtree(o);
            });
        }
    }
    // Goes up at most once per update, however many commands changed, so a reader can skip its
    // work while the number stays the same.
    if (changed_) ++version_;
    return cmds_;
}

}  // namespace tc
