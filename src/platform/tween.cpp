#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/ui.h"
#include "platform/world.h"

namespace tc {

namespace {

// OutBack runs past the end and settles back: this much overshoot lands about 10% beyond it.
constexpr float kBackOvershoot = 1.70158f;
// A punch swings out, back past the start and out again (three half waves) as it rings down.
constexpr float kPunchHalfWaves = 3;

float eased(int ease, float p) {
    switch (ease) {
        case Tween::InOut: return 0.5f - 0.5f * std::cos(kPi * p);
        case Tween::In: return p * p;
        case Tween::Out: return 1 - (1 - p) * (1 - p);
        case Tween::OutBack: {
            float q = p - 1;
            return 1 + (kBackOvershoot + 1) * q * q * q + kBackOvershoot * q * q;
        }
        default: return p;
    }
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

void Tween::onEnable() {
    t_ = 0;
    done_ = false;
    if (haveBase_) apply(eased(ease, 0), 0);
}

void Tween::update() {
    if (done_) return;
    if (!haveBase_) {
        // Relative motions are measured from where the object first stood, so enabling again
        // restarts the same motion instead of drifting from wherever the last one stopped.
        // Taken at the first update, not on enable: a spawned copy is placed after its enable.
        basePos_ = object().localPosition;
        baseRot_ = object().localRotation;
        baseScale_ = object().localScale;
        haveBase_ = true;
    }
    t_ += world().deltaTime();
    float local = t_ - delay;
    if (local < 0) return;
    float p;
    if (duration <= 0) {
        p = 1;
        done_ = true;
    } else if (loop == Loop) {
        p = std::fmod(local, duration) / duration;
    } else if (loop == PingPong) {
        float q = std::fmod(local, 2 * duration) / duration;
        p = q <= 1 ? q : 2 - q;
    } else {
        p = std::min(local / duration, 1.0f);
        done_ = p >= 1;
    }
    apply(eased(ease, p), p);
}

void Tween::apply(float e, float raw) {
    progress_ = e;
    Object& o = object();
    switch (kind) {
        case Move: {
            Vec3 p = lerp(from, to, e);
            o.localPosition = relative ? basePos_ + p : p;
            break;
        }
        case Scale: {
            Vec3 s = lerp(from, to, e);
            o.localScale = relative ? Vec3{baseScale_.x * s.x, baseScale_.y * s.y, baseScale_.z * (s.z == 0 ? 1 : s.z)} : s;
            break;
        }
        case Rotate: {
            float r = from.x + (to.x - from.x) * e;
            o.localRotation = relative ? baseRot_ + r : r;
            break;
        }
        case Fade: {
            float a = from.x + (to.x - from.x) * e;
            for (auto& c : o.components()) {
                if (auto* g = dynamic_cast<Graphic*>(c.get())) g->setAlpha(a);
                else if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()); r && r->color.a != a) {
                    r->color.a = a;
                    world().noteLook(o);
                }
            }
            break;
        }
        case Punch: {
            // A swell that rings down to nothing: out, back past the start, and home at the end.
            float k = std::sin(raw * kPunchHalfWaves * kPi) * (1 - raw);
            o.localScale = baseScale_ + to * k;
            break;
        }
        default: break;
    }
}

}  // namespace tc
