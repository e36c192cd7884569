/*
 * Mirrors an integer counter, found by component and field name through the type registry, as a
 * row of filled and empty pictures. The counter is polled each frame and the row is redrawn only
 * when the value differs from the one last drawn. The first drawing is silent; later on, a rise
 * sets off the tween and the cue, and a fall just redraws.
 */
#include "flow/progressDots.h"

#include "platform/tween.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace tc {

namespace {

// The kind check is what makes the cast to `const int*` valid. The pointer leads into the live
// component, so callers use it at once and don't keep it.
const int* counterOf(const Object* source, const std::string& type, const std::string& field) {
    const TypeInfo* t = Registry::get().find(type);
    const FieldInfo* f = t ? t->field(field) : nullptr;
    if (!source || !f || f->kind != FieldKind::Int) return nullptr;
    for (auto& c : source->components())
        if (c->alive() && t->isInstance(*c)) return static_cast<const int*>(f->address(*c));
    return nullptr;
}

}  // namespace

std::string progressDots::problem() const {
    const TypeInfo* t = Registry::get().find(component);
    if (!t) return "component: no component type \"" + component + "\"";
    const FieldInfo* f = t->field(field);
    if (!f || f->kind != FieldKind::Int) return "field: " + component + " has no whole-number field \"" + field + "\"";
    if (source.peek() && !counterOf(source.peek(), component, field)) return "source: the object has no " + component;
    return "";
}

int progressDots::value() const {
    const int* c = counterOf(source.peek(), component, field);
    return c ? *c : -1;
}

void progressDots::start() {
    if (value() < 0) log::error("progressDots on \"" + object().name + "\": cannot read " + component + "." + field);
    show(std::max(0, value()), false);
}

void progressDots::update() {
    int v = value();
    // An unreadable counter gives -1 and leaves the last drawing standing.
    if (v >= 0 && v != shown_) show(v, v > shown_);
}

// With `shown_` at 2 and `filled` at 4, dots 0 to 3 get the full picture but only 2 and 3 react.
void progressDots::show(int filled, bool react) {
    Object* row = dots.get();
    if (!row) return;
    for (int i = 0; i < row->childCount(); ++i) {
        Object* dot = row->child(i);
        auto* img = dot->get<Image>();
        if (!img) continue;
        bool on = i < filled;
        img->setSprite(on ? full : empty);
        img->setColor(on ? Color{1, 1, 1, 1} : emptyColor);
        // The dot that just filled swells and rings back.
        if (react && on && i >= shown_)
            if (auto* punch = dot->get<Tween>()) {
                // Off first, so that switching on is a real change even for a tween that is still
                // enabled.
                punch->setEnabled(false);
                punch->setEnabled(true);
            }
    }
    // A count past the end of the row makes no sound: with five dots, the sixth tap is silent.
    if (react && cue && filled <= row->childCount())
        if (auto* src = object().get<AudioSource>()) src->playOneShot(cue);
    // Set last, because the loop above compares against the old count.
    shown_ = filled;
}

}  // namespace tc
