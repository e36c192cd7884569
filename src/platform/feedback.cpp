#include "platform/feedback.h"

#include <cmath>

#include "platform/animator.h"
#include "platform/math.h"
#include "platform/world.h"

namespace tc {

namespace {

constexpr float kPopSwell = 0.15f;     // of the rest scale
constexpr float kShakeDegrees = 12.0f;
constexpr float kShakeSwings = 3.0f;   // back-and-forth swings in one shake
constexpr float kSparkleSeconds = 0.8f;

Nudge& nudgeOf(Object& o) {
    if (auto* n = o.get<Nudge>()) return *n;
    return *o.add<Nudge>();
}

}  // namespace

void Nudge::start(Kind kind) {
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
        o.localRotation = restRotation_ + kShakeDegrees * std::sin(u * kShakeSwings * 2 * kPi) * (1 - u);
    }
    ++world().drawVersion;
}

void Nudge::settle() {
    if (!running_) return;
    running_ = false;
    object().localScale = restScale_;
    object().localRotation = restRotation_;
    ++world().drawVersion;
}

void pop(Object& o) { nudgeOf(o).start(Nudge::Pop); }
void shake(Object& o) { nudgeOf(o).start(Nudge::Shake); }

void sparkle(Object& o) {
    Object* burst = o.world().createObject("sparkle", &o);
    auto* ps = burst->add<ParticleSystem>();
    ps->burst = 16;
    ps->lifetime = kSparkleSeconds;
    ps->speed = 3;
    ps->size = 0.5f;
    ps->duration = 0.1f;
    ps->playOnAwake = true;
    ps->play();
    World* w = &o.world();
    ps->invoke([w, burst] { w->destroy(burst); }, kSparkleSeconds + 0.2f);
}

}  // namespace tc
