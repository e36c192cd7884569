/*
 * Answers touches with short motions driven by per-frame updates. One component per object swells
 * or rocks it from a saved rest pose and writes that pose back at the end. A separate burst object
 * spawns its stars on awake, spreads and fades them by elapsed time, then destroys itself.
 */
#include "platform/feedback.h"

#include <cmath>

#include "platform/ui.h"
#include "platform/math.h"
#include "platform/world.h"

namespace tc {

namespace {

constexpr float kPopSwell = 0.15f;     // of the rest scale
constexpr float kShakeDegrees = 12.0f;
constexpr float kShakeSwings = 3.0f;   // back-and-forth swings in one shake
constexpr float kSparkleSize = 44;    // reference pixels
constexpr float kSparkleReach = 130;

Nudge& nudgeOf(Object& o) {
    if (auto* n = o.get<Nudge>()) return *n;
    return *o.add<Nudge>();
}

}  // namespace

void Nudge::play(Kind kind) {
    // Settling first keeps a half-finished motion from being saved as rest; a pop interrupted at
    // its peak would otherwise leave the object 1.15 times larger.
    if (running_) settle();
    restScale_ = object().localScale;
    restRotation_ = object().localRotation;
    kind_ = kind;
    t_ = 0;
    running_ = true;
}

void Nudge::update() {
    if (!running_) return;
    t_ += world().deltaTime();
    float length = kind_ == Pop ? kPopSeconds : kShakeSeconds;
    if (t_ >= length) return settle();
    float u = t_ / length;
    Object& o = object();
    if (kind_ == Pop) {
        o.localScale = restScale_ * (1 + kPopSwell * std::sin(u * kPi));
    } else {
        // Three full sine periods under a fading envelope: at u = 1/12 the offset is 12 * 1 *
        // 11/12 = 11 degrees.
        o.localRotation = restRotation_ + kShakeDegrees * std::sin(u * kShakeSwings * 2 * kPi) * (1 - u);
    }
    ++world().drawVersion;
}

void Nudge::settle() {
    // onDisable also lands here when idle, and must not overwrite the pose with stale rest values.
    if (!running_) return;
    running_ = false;
    object().localScale = restScale_;
    object().localRotation = restRotation_;
    ++world().drawVersion;
}

void pop(Object& o) { nudgeOf(o).play(Nudge::Pop); }
void shake(Object& o) { nudgeOf(o).play(Nudge::Shake); }

void SparkleBurst::awake() {
    for (int i = 0; i < kCount; ++i) {
        Object* star = world().createObject("star", &object());
        star->size = {kSparkleSize, kSparkleSize};
        auto* image = star->add<Image>();
        image->sprite = Sprite{"emoji:✨", {64, 64}};
        image->raycastTarget = false;
    }
}

void SparkleBurst::update() {
    t_ += world().deltaTime();
    if (t_ >= kSeconds) {
        world().destroy(&object());
        return;
    }
    float u = t_ / kSeconds;
    // Halfway through, reach is already 130 * 0.75 = 97.5.
    float reach = kSparkleReach * (1 - (1 - u) * (1 - u));  // fast out, settling
    for (int i = 0; i < object().childCount(); ++i) {
        Object* star = object().child(i);
        float a = 2 * kPi * float(i) / float(kCount);
        star->localPosition = {std::cos(a) * reach, std::sin(a) * reach, 0};
        if (auto* image = star->get<Image>()) image->setAlpha(1 - u);
    }
    ++world().drawVersion;
}

// A find that hides itself when tapped (a germ that bursts) sparkles where it was.
void sparkle(Object& o) {
    Object* host = &o;
    Vec3 at{0, 0, 0};
    // A child of an inactive object would be inactive too, so the parent hosts the burst at the
    // object's local position.
    if (!o.activeInHierarchy()) {
        if (!o.parent() || !o.parent()->activeInHierarchy()) return;
        host = o.parent();
        at = o.localPosition;
    }
    Object* burst = o.world().createObject("sparkle", host);
    burst->localPosition = at;
    burst->add<SparkleBurst>();
}

}  // namespace tc
