/*
 * Turns the object tree into draw commands, back to front. collectLayers walks the roots and sorts
 * canvases, lone sprite renderers and particle systems by order; buildDrawList then expands each
 * layer, with drawUI descending through a canvas and fillCommand or addParticles writing the
 * commands. The list is built from nothing on each call, and a label's command points into its
 * component's text, so the list must be used before that component goes away. The same layers, cut
 * down to canvases, give forEachPressable its order, so presses and pictures agree on what is on
 * top.
 */
#include "platform/draw.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "platform/particles.h"
#include "platform/world.h"

namespace tc {

using draw_detail::DrawKind;
using draw_detail::Layer;
using draw_detail::LayerScope;

namespace {

// Multiplied into the colour of a dimmed picture or label: opaque white comes out as 0.78 grey at
// half alpha.
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

Color tint(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// `parent` is the parent's world matrix, handed down so each object costs one multiply.
void drawUI(std::vector<DrawCmd>& out, Object& o, const Affine& parent) {
    // An inactive object ends the walk here, so its whole subtree is left out, whatever the
    // children's own state.
    if (!o.activeInHierarchy()) return;
    Affine m = parent * o.localMatrix();
    bool dim = draw_detail::dimmedBy(o);
    for (auto& cp : o.components()) {
        Component* c = cp.get();
        if (!c->alive() || !c->enabled()) continue;
        DrawKind kind = draw_detail::drawKindOf(*c);
        if (kind == DrawKind::None || kind == DrawKind::Button) continue;
        if (kind == DrawKind::Particles) {
            // Particle positions are already in world space, so the matrix built for this object
            // is not applied to them.
            draw_detail::addParticles(out, *static_cast<ParticleSystem*>(c));
            continue;
        }
        // The command is filled before the next emplace_back, which may move the vector's storage.
        // A slider takes two commands, the back first so that its fill lands on top.
        draw_detail::fillCommand(out.emplace_back(), *c, kind, 0, o, m, dim);
        if (kind == DrawKind::Slider) draw_detail::fillCommand(out.emplace_back(), *c, kind, 1, o, m, dim);
    }
    for (size_t i = 0; i < o.children().size(); ++i) drawUI(out, *o.children()[i], m);
}

}  // namespace

namespace draw_detail {

// Each particle becomes one unrotated square whose size, picture and base colour come from the
// system.
void addParticles(std::vector<DrawCmd>& out, const ParticleSystem& ps) {
    for (auto& p : ps.particles()) {
        DrawCmd d;
        d.kind = DrawCmd::Particle;
        d.object = &ps.object();
        d.matrix = Affine::trs({p.pos.x, p.pos.y, 0}, 0, {1, 1, 1});
        d.size = {ps.size, ps.size};
        d.sprite = ps.sprite;
        Color c = ps.color;
        // Alpha fades in a straight line with age: at age 0.5 of life 2 the particle keeps 0.75 of
        // the system's alpha. The floor of 0.001 keeps a life of zero from dividing by zero.
        c.a *= std::clamp(1.0f - p.age / std::max(0.001f, p.life), 0.0f, 1.0f);
        d.color = c;
        out.push_back(d);
    }
}

DrawKind drawKindOf(const Component& c) {
    // A cast per component and frame is most of the cost of a large canvas; one per type is not.
    static thread_local std::vector<std::pair<const std::type_info*, DrawKind>> cache;
    // Types are compared by the address of their type_info. If one type had two addresses it would
    // only take a second cache entry with the same kind.
    const std::type_info* t = &typeid(c);
    for (auto& [type, kind] : cache)
        if (type == t) return kind;
    // The first cast that succeeds decides. None is cached as well, so components that draw
    // nothing also pay for the casts just once per thread.
    DrawKind kind = dynamic_cast<const Image*>(&c)            ? DrawKind::Image
                    : dynamic_cast<const Text*>(&c)           ? DrawKind::Text
                    : dynamic_cast<const Slider*>(&c)         ? DrawKind::Slider
                    : dynamic_cast<const SpriteRenderer*>(&c) ? DrawKind::Sprite
                    : dynamic_cast<const ParticleSystem*>(&c) ? DrawKind::Particles
                    : dynamic_cast<const Button*>(&c)         ? DrawKind::Button
                                                              : DrawKind::None;
    cache.emplace_back(t, kind);
    return kind;
}

bool dimmedBy(const Object& o) {
    for (auto& cp : o.components())
        if (cp->alive() && drawKindOf(*cp) == DrawKind::Button) {
            // The first live button settles the answer; later buttons on the same object are not
            // looked at.
            auto* button = static_cast<const Button*>(cp.get());
            return !button->interactable || !button->enabled();
        }
    return false;
}

// The kind must be the one drawKindOf gave for this component, because the casts below are
// unchecked. Only the fields a kind uses are written, so the command must come in freshly
// constructed or old values would show through.
void fillCommand(DrawCmd& d, const Component& c, DrawKind kind, int part, const Object& o, const Affine& m, bool dim) {
    d.object = &o;
    d.matrix = m;
    d.size = o.size;
    if (kind == DrawKind::Image) {
        auto& img = static_cast<const Image&>(c);
        d.sprite = img.sprite;
        d.color = dim ? tint(img.color, kDisabledTint) : img.color;
        d.filled = img.filled;
        d.fillMethod = img.fillMethod;
        d.fillOrigin = img.fillOrigin;
        d.fillAmount = img.fillAmount;
        d.preserveAspect = img.preserveAspect;
    } else if (kind == DrawKind::Text) {
        auto& txt = static_cast<const Text&>(c);
        d.kind = DrawCmd::Label;
        d.sprite.id.clear();
        d.color = dim ? tint(txt.color, kDisabledTint) : txt.color;
        d.text = &txt.text;
        d.fontSize = txt.fontSize;
        d.align = txt.alignment;
        d.bold = txt.bold;
    } else if (kind == DrawKind::Slider) {
        auto& sl = static_cast<const Slider&>(c);
        static const Sprite kRounded{"shape:rounded", {}};
        d.sprite = kRounded;
        // Sliders ignore the dimming. Part 0 is the full-width back; part 1 is cut to the slider's
        // normalized value, with the fill method and origin left at their defaults.
        d.color = part == 0 ? sl.backColor : sl.fillColor;
        if (part == 1) {
            d.filled = true;
            d.fillAmount = sl.normalized();
        }
    } else if (kind == DrawKind::Sprite) {
        auto& sr = static_cast<const SpriteRenderer&>(c);
        // A sprite renderer has a size of its own, which replaces the object's size set above.
        d.size = sr.size;
        d.sprite = sr.sprite;
        d.color = sr.color;
        d.flipX = sr.flipX;
    }
}

namespace {

void collectLayersBelow(Object& o, LayerScope scope, std::vector<Layer>& out) {
    if (scope != LayerScope::All && !o.activeInHierarchy()) return;
    if (auto* cv = o.get<Canvas>(); cv && cv->enabled()) {
        // The canvas takes its whole subtree as one layer and the walk stops, so a canvas nested
        // inside it is drawn in hierarchy order and its own sorting order has no effect.
        out.push_back({cv->sortingOrder, &o, cv, true});
        return;
    }
    if (scope != LayerScope::Canvases)
        for (auto& cp : o.components()) {
            if (!cp->alive() || (scope == LayerScope::Shown && !cp->enabled())) continue;
            DrawKind kind = drawKindOf(*cp);
            // Particle systems have no sorting order here and use 1000: a sprite renderer at 5 is
            // drawn before them, one at 2000 after.
            if (kind == DrawKind::Sprite) out.push_back({static_cast<SpriteRenderer*>(cp.get())->sortingOrder, &o, cp.get(), false});
            else if (kind == DrawKind::Particles) out.push_back({1000, &o, cp.get(), false});
        }
    for (size_t i = 0; i < o.children().size(); ++i) collectLayersBelow(*o.children()[i], scope, out);
}

}  // namespace

std::vector<Layer> collectLayers(World& world, LayerScope scope) {
    std::vector<Layer> layers;
    for (auto& r : world.sceneRoots()) collectLayersBelow(*r, scope, layers);
    for (auto& r : world.keptRoots()) collectLayersBelow(*r, scope, layers);
    // The sort has to be stable: equal orders keep the order of the walk, which puts scene roots
    // before kept ones.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    return layers;
}

}  // namespace draw_detail

std::vector<DrawCmd> buildDrawList(World& world) {
    auto layers = draw_detail::collectLayers(world, draw_detail::LayerScope::Shown);
    std::vector<DrawCmd> out;
    static thread_local size_t lastSize = 0;  // the list is about as long as last frame's
    out.reserve(lastSize);
    for (auto& l : layers) {
        if (l.canvas) {
            // A canvas need not sit on a root object. drawUI applies the canvas object's own local
            // matrix, so it is handed the parent's world matrix, or the identity when there is no
            // parent.
            drawUI(out, *l.root, l.root->parent() ? l.root->parent()->worldMatrix() : Affine{});
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(l.comp)) {
            draw_detail::fillCommand(out.emplace_back(), *sr, DrawKind::Sprite, 0, *l.root, l.root->worldMatrix(), false);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(l.comp)) {
            draw_detail::addParticles(out, *ps);
        }
    }
    lastSize = out.size();
    return out;
}

uint64_t drawListHash(const std::vector<DrawCmd>& list) {
    uint64_t h = 1469598103934665603ull;
    // FNV-1a over 8-byte words, then the tail bytes.
    auto mix = [&](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, b + i, 8);
            h = (h ^ w) * 1099511628211ull;
        }
        for (; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    // Members are mixed one at a time, which keeps pointers and the padding between members out of
    // the hash. Text goes in by its characters, so a string edited in place gives a new value
    // though its address is the same.
    for (auto& d : list) {
        mix(&d.kind, sizeof d.kind);
        mix(&d.matrix, sizeof d.matrix);
        mix(&d.size, sizeof d.size);
        mix(d.sprite.id.data(), d.sprite.id.size());
        mix(&d.color, sizeof d.color);
        mix(&d.filled, sizeof d.filled);
        mix(&d.fillAmount, sizeof d.fillAmount);
        mix(&d.flipX, sizeof d.flipX);
        if (d.text) mix(d.text->data(), d.text->size());
    }
    return h;
}

// A parent is visited before its children and siblings in order, matching the drawing order. An
// object qualifies through an enabled graphic that is a raycast target or through a component that
// handles the pointer.
void forEachPressable(World& world, const std::function<void(Object&)>& fn) {
    auto layers = draw_detail::collectLayers(world, draw_detail::LayerScope::Canvases);
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& cp : o.components())
            if (!cp->alive() || !cp->enabled()) continue;
            else if (auto* g = dynamic_cast<Graphic*>(cp.get()); (g && g->raycastTarget) || cp->handlesPointer()) {
                fn(o);
                // One qualifying component is enough; stopping here keeps fn from being called
                // twice for the same object.
                break;
            }
        for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (auto& l : layers) walk(*l.root);
}

}  // namespace tc
