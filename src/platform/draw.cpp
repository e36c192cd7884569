#include "platform/draw.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/animator.h"
#include "platform/world.h"

namespace tc {

namespace {

constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

Color tint(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

struct Layer {
    int order;
    size_t seq;
    Object* root;
    bool canvas;
    Component* comp;
};

void addParticles(std::vector<DrawCmd>& out, const ParticleSystem& ps) {
    for (auto& p : ps.particles()) {
        DrawCmd d;
        d.kind = DrawCmd::Particle;
        d.object = &ps.object();
        d.matrix = Affine::trs({p.pos.x, p.pos.y, 0}, 0, {1, 1, 1});
        d.size = {ps.size, ps.size};
        d.sprite = ps.sprite;
        Color c = ps.color;
        c.a *= std::clamp(1.0f - p.age / std::max(0.001f, p.life), 0.0f, 1.0f);
        d.color = c;
        out.push_back(d);
    }
}

void drawUI(std::vector<DrawCmd>& out, Object& o) {
    if (!o.activeInHierarchy()) return;
    Affine m = o.worldMatrix();
    Button* button = o.get<Button>();
    bool dim = button && (!button->interactable || !button->enabled());
    for (auto& cp : o.components()) {
        Component* c = cp.get();
        if (!c->alive() || !c->enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(c)) {
            DrawCmd d;
            d.object = &o;
            d.matrix = m;
            d.size = o.size;
            d.sprite = img->sprite;
            d.color = dim ? tint(img->color, kDisabledTint) : img->color;
            d.filled = img->filled;
            d.fillMethod = img->fillMethod;
            d.fillOrigin = img->fillOrigin;
            d.fillAmount = img->fillAmount;
            d.preserveAspect = img->preserveAspect;
            out.push_back(d);
        } else if (auto* txt = dynamic_cast<Text*>(c)) {
            DrawCmd d;
            d.kind = DrawCmd::Label;
            d.object = &o;
            d.matrix = m;
            d.size = o.size;
            d.color = dim ? tint(txt->color, kDisabledTint) : txt->color;
            d.text = &txt->text;
            d.fontSize = txt->fontSize;
            d.align = txt->alignment;
            d.bold = txt->bold;
            out.push_back(d);
        } else if (auto* sl = dynamic_cast<Slider*>(c)) {
            DrawCmd back;
            back.object = &o;
            back.matrix = m;
            back.size = o.size;
            back.sprite = Sprite{"shape:rounded", {}};
            back.color = sl->backColor;
            out.push_back(back);
            DrawCmd fill = back;
            fill.color = sl->fillColor;
            fill.filled = true;
            fill.fillAmount = sl->normalized();
            out.push_back(fill);
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
            DrawCmd d;
            d.object = &o;
            d.matrix = m;
            d.size = sr->size;
            d.sprite = sr->sprite;
            d.color = sr->color;
            d.flipX = sr->flipX;
            out.push_back(d);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            addParticles(out, *ps);
        }
    }
    for (size_t i = 0; i < o.children().size(); ++i) drawUI(out, *o.children()[i]);
}

}  // namespace

std::vector<DrawCmd> buildDrawList(World& world) {
    std::vector<Layer> layers;
    size_t seq = 0;
    // Canvases take their whole subtree; sprite renderers and particles outside canvases stand alone.
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* cv = o.get<Canvas>(); cv && cv->enabled()) {
            layers.push_back({cv->sortingOrder, seq++, &o, true, cv});
            return;
        }
        for (auto& cp : o.components()) {
            if (!cp->alive() || !cp->enabled()) continue;
            if (auto* sr = dynamic_cast<SpriteRenderer*>(cp.get())) layers.push_back({sr->sortingOrder, seq++, &o, false, sr});
            else if (auto* ps = dynamic_cast<ParticleSystem*>(cp.get())) layers.push_back({1000, seq++, &o, false, ps});
        }
        for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (auto& r : world.sceneRoots()) walk(*r);
    for (auto& r : world.keptRoots()) walk(*r);
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });

    std::vector<DrawCmd> out;
    for (auto& l : layers) {
        if (l.canvas) {
            drawUI(out, *l.root);
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(l.comp)) {
            DrawCmd d;
            d.object = l.root;
            d.matrix = l.root->worldMatrix();
            d.size = sr->size;
            d.sprite = sr->sprite;
            d.color = sr->color;
            d.flipX = sr->flipX;
            out.push_back(d);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(l.comp)) {
            addParticles(out, *ps);
        }
    }
    return out;
}

uint64_t drawListHash(const std::vector<DrawCmd>& list) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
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

void forEachPressable(World& world, const std::function<void(Object&)>& fn) {
    std::vector<Layer> layers;
    size_t seq = 0;
    std::function<void(Object&)> findCanvases = [&](Object& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* cv = o.get<Canvas>(); cv && cv->enabled()) {
            layers.push_back({cv->sortingOrder, seq++, &o, true, cv});
            return;
        }
        for (size_t i = 0; i < o.children().size(); ++i) findCanvases(*o.children()[i]);
    };
    for (auto& r : world.sceneRoots()) findCanvases(*r);
    for (auto& r : world.keptRoots()) findCanvases(*r);
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& cp : o.components())
            if (!cp->alive() || !cp->enabled()) continue;
            else if (auto* g = dynamic_cast<Graphic*>(cp.get()); (g && g->raycastTarget) || cp->handlesPointer()) {
                fn(o);
                break;
            }
        for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (auto& l : layers) walk(*l.root);
}

}  // namespace tc
