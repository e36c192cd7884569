#include "flow/hint.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc {

namespace {

// One gesture, in seconds: the hand fades in on the item, shows the move or two presses, fades out.
constexpr float kCycle = 2.6f;
constexpr float kFadeIn = 0.4f;
constexpr float kMoveEnd = 1.6f;
constexpr float kFadeOut = 2.1f;
constexpr float kPressed = 0.82f;  // the hand's scale while it "holds" or presses
constexpr int kCueEvery = 3;       // gestures; a cue on every one would nag

bool shown(const Object* o) { return o && o->alive() && o->activeInHierarchy(); }

// A part that exists but is switched off means the item is used up or not ready.
template <class T> bool offIfPresent(const Object* o) {
    const T* c = o->get<T>();
    return c && !c->enabled();
}

float smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

bool targetReady(const Ref<Object>& t) { return shown(t.peek()) && !offIfPresent<Collider2D>(t.peek()); }

bool stepDone(const HintStep& s) { return shown(s.until.peek()); }

// A panel over the item hides it from the child as surely as switching it off: the item must be
// what a finger there would reach.
bool uncovered(const Object* item, bool drag) {
    World& w = item->world();
    Camera* cam = w.mainCamera();
    if (!cam) return true;
    Vec3 at = cam->worldToScreen(item->position());
    Object* hit = w.events().raycastUI({at.x, at.y});
    if (!hit) return !drag && !item->get<Button>();  // a tapped sprite need not take UI presses
    for (Object* o = hit; o; o = o->parent()) {
        if (o == item) return true;
        for (auto& c : o->components())
            if (c->alive() && c->enabled() && (drag ? c->handlesDrag() : c->handlesPointer())) return false;
    }
    return !drag && !item->get<Button>() && hit->isDescendantOf(item);
}

bool itemReady(const HintStep& s, const Object* item) {
    if (!(s.drag ? hint::usableForDrag(item) : hint::usableForTap(item))) return false;
    return uncovered(item, s.drag);
}

bool samePicture(const Object* a, const Object* b) {
    const Image* ia = a->get<Image>();
    const Image* ib = b->get<Image>();
    return ia && ib && ia->sprite == ib->sprite;
}

// The item of `s` the hand shows on turn `turn`, and its target; empty when the step is not open.
HintGesture gestureOf(const HintStep& s, int turn) {
    if (stepDone(s)) return {};
    std::vector<HintGesture> ready;
    for (const Ref<Object>& i : s.items) {
        Object* item = i.peek();
        if (!itemReady(s, item)) continue;
        if (!s.drag) {
            ready.push_back({item, nullptr});
            continue;
        }
        for (const Ref<Object>& t : s.targets)
            if (targetReady(t) && (!s.matchPicture || samePicture(item, t.peek()))) {
                ready.push_back({item, t.peek()});
                break;
            }
    }
    if (ready.empty()) return {};
    return ready[size_t(turn) % ready.size()];
}

}  // namespace

bool hint::usableForDrag(const Object* item) {
    if (!shown(item) || offIfPresent<Image>(item) || offIfPresent<Collider2D>(item)) return false;
    return std::any_of(item->components().begin(), item->components().end(),
                       [](auto& c) { return c->alive() && c->enabled() && c->handlesDrag(); });
}

bool hint::usableForTap(const Object* item) {
    if (!shown(item) || offIfPresent<Image>(item) || offIfPresent<Collider2D>(item)) return false;
    const Button* b = item->get<Button>();
    return !b || (b->enabled() && b->interactable);
}

void hint::start() {
    if (hand) handScale_ = {hand->localScale.x, hand->localScale.y};
    hideHand();
}

HintGesture hint::current() const {
    for (const HintStep& s : steps)
        if (HintGesture g = gestureOf(s, turn_)) return g;
    return {};
}

void hint::update() {
    int index = -1;
    for (size_t i = 0; i < steps.size() && index < 0; ++i)
        if (gestureOf(steps[i], turn_)) index = int(i);
    if (index != stepIndex_) {
        // Progress: the child did something that opened or closed a step.
        stepIndex_ = index;
        turn_ = 0;
        quietSince_ = world().time();
        gestures_ = 0;
    }
    const Input& in = world().input();
    if (in.pointerDown || in.touchCount() > 0 || world().events().dragging()) {
        quietSince_ = world().time();
        gestures_ = 0;
        hideHand();
        return;
    }
    const float quiet = world().time() - quietSince_;
    HintGesture g = current();
    if (!g || !hand || quiet < idle) {
        hideHand();
        return;
    }
    float t = quiet - idle - float(gestures_) * kCycle;
    if (t >= kCycle) {
        ++gestures_;
        ++turn_;  // a step with several items shows the next one
        t -= kCycle;
        g = current();
        if (!g) {
            hideHand();
            return;
        }
    }
    if (!visible_ || startedGesture_ != gestures_) {
        startedGesture_ = gestures_;
        if (gestures_ % kCueEvery == 0 && cue)
            if (auto* src = object().get<AudioSource>()) src->playOneShot(cue);
    }
    shown_ = g;
    visible_ = true;
    quietPointers(true);
    if (!hand->activeSelf()) hand->setActive(true);
    // A pick-up may have switched the picture off; the hint owns it again once shown.
    if (auto* img = hand->get<Image>(); img && !img->enabled()) img->setEnabled(true);
    animate(t);
}

void hint::animate(float t) {
    Vec3 from = shown_.item->position();
    float alpha = t < kFadeIn ? t / kFadeIn : t > kFadeOut ? 1 - (t - kFadeOut) / (kCycle - kFadeOut) : 1;
    if (shown_.target) {
        Vec3 to = shown_.target->position();
        float k = smooth((t - kFadeIn) / (kMoveEnd - kFadeIn));
        Vec3 at{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0};
        // Holding the item on the way, letting go at the target.
        float press = t >= kFadeIn * 0.5f && t < kMoveEnd + 0.15f ? kPressed : 1;
        place(at, press, alpha);
    } else {
        // Two presses on the button.
        float phase = std::fmod(std::max(0.0f, t - kFadeIn), 0.6f);
        bool pressing = t >= kFadeIn && t < kFadeIn + 1.2f && phase < 0.3f;
        place(from, pressing ? kPressed : 1, alpha);
    }
}

void hint::place(Vec3 fingertipAt, float press, float alpha) {
    hand->localScale.x = handScale_.x * press;
    hand->localScale.y = handScale_.y * press;
    // The fingertip, not the picture's centre, lands on the point.
    Vec2 tip = hand->worldMatrix().applyVector(fingertip);
    hand->setPosition({fingertipAt.x - tip.x, fingertipAt.y - tip.y, hand->position().z});
    if (auto* img = hand->get<Image>()) img->setAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void hint::quietPointers(bool quiet) {
    if (quiet == pointersQuiet_) return;
    pointersQuiet_ = quiet;
    if (quiet) pointerAlpha_.assign(pointers.size(), -1);
    for (size_t i = 0; i < pointers.size() && i < pointerAlpha_.size(); ++i) {
        Object* p = pointers[i].peek();
        Image* img = p && p->alive() ? p->get<Image>() : nullptr;
        if (!img) continue;
        if (quiet) {
            pointerAlpha_[i] = img->color.a;
            img->setAlpha(0);
        } else if (pointerAlpha_[i] >= 0) {
            img->setAlpha(pointerAlpha_[i]);
        }
    }
}

void hint::hideHand() {
    quietPointers(false);
    visible_ = false;
    startedGesture_ = -1;
    shown_ = {};
    if (hand && hand->alive() && hand->activeSelf()) hand->setActive(false);
}

}  // namespace tc
