/*
 * Applies changes to canvases, graphics, buttons, sliders and sprite renderers, and reports
 * objects whose look changed through World::noteLook. A click runs bindings, then listeners, then
 * answerTouch, which compares the audio device's started counter with the count taken beforehand
 * to decide whether a cue is still needed. A slider turns a press in world space into a share of
 * its width and passes it to setValue, which clamps, stores and notifies.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/events.h"
#include "platform/feedback.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc {

namespace {

// A click that changed nothing audible still gets the usual cue, and the button pops.
void answerTouch(Button& b, uint64_t soundsBefore) {
    // The handlers have already run and may have destroyed the button or switched it off, so both
    // are checked again before it pops.
    if (b.alive()) {
        if (b.object().activeInHierarchy()) pop(b.object());
        if (b.sparkle) sparkle(b.object());
    }
    if (b.world().audio().started != soundsBefore) return;
    // A sparkle button with no findCue set falls back to quietClickCue.
    auto& cue = b.sparkle && Button::findCue ? Button::findCue : Button::quietClickCue;
    if (cue) cue();
}

}  // namespace

// With orthographicSize 5 and a screen 1000 pixels high, the view is 10 units high and a pixel is
// 0.01 units. Without a main camera the height is taken as 10, and a screen without height gives
// 1/64.
float Canvas::pixelsToUnits() const {
    const Screen& s = world().screen();
    float viewHeight = 10;
    if (auto* cam = world().mainCamera()) viewHeight = cam->orthographicSize * 2;
    return s.height > 0 ? viewHeight / float(s.height) : 1.0f / 64.0f;
}

void Canvas::lateUpdate() {
    // A nested canvas, or one with followCamera off, keeps the scale and position it was given.
    if (!followCamera || object().parent()) return;
    float k = pixelsToUnits();
    object().localScale = {k, k, 1};
    if (auto* cam = world().mainCamera()) {
        Vec3 c = cam->object().position();
        object().localPosition = {c.x, c.y, 0};
    }
}

void Graphic::setColor(Color c) {
    if (!(color == c)) world().noteLook(object());
    color = c;
}
// Going through setColor means that setting the same alpha again, as a running fade may do,
// reports no change.
void Graphic::setAlpha(float a) {
    Color c = color;
    c.a = a;
    setColor(c);
}
void Graphic::onEnable() { world().noteLook(object()); }
void Graphic::onDisable() { world().noteLook(object()); }

void Image::setSprite(const Sprite& s) {
    sprite = s;
    world().noteLook(object());
}
void Image::setFillAmount(float f) {
    fillAmount = std::clamp(f, 0.0f, 1.0f);
    world().noteLook(object());
}
void Image::setNativeSize() { object().size = sprite.nativeSize; }

void Text::setText(const std::string& t) {
    if (t != text) world().noteLook(object());
    text = t;
}

void Button::setInteractable(bool on) {
    if (on != interactable) world().noteLook(object());
    interactable = on;
}

void Button::click() {
    // A wrong tap returns before the listeners and answerTouch, so the button does not pop, and
    // lockedCue plays even if a binding made a sound.
    if (wrongTap) {
        auto calls = onClick;
        for (auto& b : calls) invokeBinding(b);
        shake(object());
        if (lockedCue) lockedCue();
        return;
    }
    uint64_t sounds = world().audio().started;
    auto calls = onClick;  // a handler may change the list
    for (auto& b : calls) invokeBinding(b);
    auto ls = listeners;
    for (auto& l : ls) l();
    answerTouch(*this, sounds);
}

void Button::lockedClick() {
    if (!onLockedClick.empty()) {
        uint64_t sounds = world().audio().started;
        auto calls = onLockedClick;
        for (auto& b : calls) invokeBinding(b);
        answerTouch(*this, sounds);
        return;
    }
    shake(object());
    if (lockedCue) lockedCue();
}

// The limits may be given in either order: minValue 10 with maxValue 0 still clamps to 0..10. A
// value equal to the current one runs no bindings.
void Slider::setValue(float v) {
    float nv = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (nv == value) return;
    value = nv;
    world().noteLook(object());
    for (auto b : onValueChanged) {
        // A binding without an argument receives the new value. The loop variable is a copy, so
        // the stored binding stays without one for the next change.
        if (std::holds_alternative<std::monostate>(b.arg)) b.arg = value;
        invokeBinding(b);
    }
}

void Slider::setFromPointer(const PointerEvent& e) {
    if (!interactable) return;
    Affine inv = object().worldMatrix().inverse();
    Vec3 local = inv.apply(e.worldPosition);
    float w = object().size.x;
    if (w <= 0) return;
    // Local x is 0 at the centre of the object: at width 200, x = 50 gives 0.25 + 0.5 = 0.75,
    // which over the limits 0..10 sets 7.5.
    float t = std::clamp(local.x / w + 0.5f, 0.0f, 1.0f);
    setValue(minValue + t * (maxValue - minValue));
}

void Slider::onPointerDown(const PointerEvent& e) { setFromPointer(e); }
void Slider::onDrag(const PointerEvent& e) { setFromPointer(e); }
void Slider::onEnable() { world().noteLook(object()); }
void Slider::onDisable() { world().noteLook(object()); }

void SpriteRenderer::setSprite(const Sprite& s) {
    sprite = s;
    world().noteLook(object());
}
void SpriteRenderer::onEnable() { world().noteLook(object()); }
void SpriteRenderer::onDisable() { world().noteLook(object()); }

}  // namespace tc
