#include "platform/events.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc {

namespace {

bool contains(const Object& o, Vec3 worldPoint) {
    Vec3 local = o.worldMatrix().inverse().apply(worldPoint);
    return std::fabs(local.x) <= o.size.x * 0.5f && std::fabs(local.y) <= o.size.y * 0.5f;
}

bool usable(const Component* c) { return c && c->alive() && c->isActiveAndEnabled(); }
bool usableForDrag(const Component* c) { return usable(c) && c->handlesDrag(); }
bool takesPointer(const Component& c) { return c.alive() && c.enabled() && c.handlesPointer(); }

// The nearest object from `o` upwards with an enabled component that passes `want`.
Component* findHandler(Object* o, bool (*want)(const Component&)) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (c->alive() && c->enabled() && want(*c)) return c.get();
    return nullptr;
}

bool wantsDrag(const Component& c) { return c.handlesDrag(); }
bool wantsPointer(const Component& c) { return c.handlesPointer(); }

// A switched-off Button at or above `o` that no live pointer handler stands in front of.
Button* lockedButtonOf(Object* o) {
    for (; o; o = o->parent()) {
        for (auto& c : o->components())
            if (takesPointer(*c)) return nullptr;
        if (auto* b = o->get<Button>(); b && !b->enabled()) return b;
    }
    return nullptr;
}

// Calls `hook` on each live pointer handler of `o`.
void tellPointerHandlers(Object& o, void (Component::*hook)(const PointerEvent&), const PointerEvent& e) {
    for (auto& c : o.components())
        if (takesPointer(*c)) (c.get()->*hook)(e);
}

}  // namespace

Object* EventSystem::raycastUI(Vec2 screen) const {
    Camera* cam = world_.mainCamera();
    if (!cam) return nullptr;
    Vec3 wp = cam->screenToWorld({screen.x, screen.y, 0});
    Object* hit = nullptr;
    forEachPressable(world_, [&](Object& o) {
        if (contains(o, wp)) hit = &o;
    });
    return hit;
}

bool EventSystem::reaches(const Object& o) const {
    Camera* cam = world_.mainCamera();
    if (!cam || !o.activeInHierarchy()) return false;
    Vec3 p = cam->worldToScreen(o.position());
    return pointerOverHandler({p.x, p.y}, o);
}

void EventSystem::forget(Object& o) {
    if (pressed_ && pressed_->isDescendantOf(&o)) pressed_ = nullptr;
    if (pressHandler_ && pressHandler_->isDescendantOf(&o)) pressHandler_ = nullptr;
    if (dragTarget_ && dragTarget_->object().isDescendantOf(&o)) dragTarget_ = nullptr;
    if (dragCandidate_ && dragCandidate_->object().isDescendantOf(&o)) dragCandidate_ = nullptr;
    if (lockedButton_ && lockedButton_->object().isDescendantOf(&o)) lockedButton_ = nullptr;
    if (!o.alive() && selected_ && selected_->isDescendantOf(&o)) selected_ = nullptr;
}

// A pointer's frame: a press, a release (both, for a tap within the frame), or a move.
void EventSystem::process() {
    Input& in = world_.input();
    const bool down = in.pointerDown;
    PointerEvent e = pointerEventAt(in.pointerPosition);
    if (tappedWithinFrame(in)) {
        press(e);
        release(e);
    } else if (down && !wasDown_) {
        press(e);
    } else if (down && wasDown_ && (e.position.x != lastPos_.x || e.position.y != lastPos_.y)) {
        move(e);
    } else if (!down && wasDown_) {
        dropUnusableDrag();
        release(e);
    }
    dropUnusableDrag();
    wasDown_ = down;
}

PointerEvent EventSystem::pointerEventAt(Vec2 pos) const {
    PointerEvent e;
    e.position = pos;
    if (Camera* cam = world_.mainCamera()) e.worldPosition = cam->screenToWorld({pos.x, pos.y, 0});
    return e;
}

// A press and release inside one frame still counts as a tap.
bool EventSystem::tappedWithinFrame(const Input& in) const {
    if (wasDown_) return false;
    for (auto& t : in.touches)
        if (t.fingerId == 0 && t.phase == TouchPhase::Ended) return true;
    return false;
}

bool EventSystem::pointerOverHandler(Vec2 pos, const Object& handler) const {
    Object* over = raycastUI(pos);
    Component* overHandler = over ? findHandler(over, wantsPointer) : nullptr;
    return overHandler && &overHandler->object() == &handler;
}

void EventSystem::press(PointerEvent& e) {
    forgetPress();
    dragTarget_ = nullptr;
    moved_ = false;
    lastPos_ = e.position;
    pressed_ = raycastUI(e.position);
    e.pressed = pressed_;
    if (!pressed_) return;
    lockedButton_ = lockedButtonOf(pressed_);
    if (Component* h = findHandler(pressed_, wantsPointer)) {
        pressHandler_ = &h->object();
        tellPointerHandlers(*pressHandler_, &Component::onPointerDown, e);
    }
    dragCandidate_ = findHandler(pressed_, wantsDrag);
}

// The first move of a press on something draggable begins its drag; each move after drags it.
void EventSystem::move(PointerEvent& e) {
    lastPos_ = e.position;
    e.pressed = pressed_;
    if (!dragTarget_ && dragCandidate_) {
        if (usableForDrag(dragCandidate_)) {
            dragTarget_ = dragCandidate_;
            moved_ = true;
            dragTarget_->onBeginDrag(e);
        }
        dragCandidate_ = nullptr;
    }
    if (!dragTarget_) return;
    // Deactivated or switched off meanwhile: the drag ends without a word.
    if (!usableForDrag(dragTarget_)) dragTarget_ = nullptr;
    else dragTarget_->onDrag(e);
}

void EventSystem::release(PointerEvent& e) {
    e.pressed = pressed_;
    endDrag(e);
    if (pressHandler_ && pressHandler_->activeInHierarchy()) releaseOnHandler(e);
    else if (lockedButton_ && !moved_ && lockedButton_->object().activeInHierarchy()) answerLockedTap(e.position);
    forgetPress();
}

void EventSystem::forgetPress() {
    pressed_ = nullptr;
    pressHandler_ = nullptr;
    lockedButton_ = nullptr;
    dragCandidate_ = nullptr;
}

void EventSystem::endDrag(const PointerEvent& e) {
    if (!dragTarget_) return;
    Component* d = dragTarget_;
    dragTarget_ = nullptr;
    if (usableForDrag(d)) d->onEndDrag(e);
}

// The pressed handler hears the release; a button under a finger that stayed on it is clicked.
void EventSystem::releaseOnHandler(const PointerEvent& e) {
    Object& handler = *pressHandler_;
    tellPointerHandlers(handler, &Component::onPointerUp, e);
    if (pressHandler_ != &handler) return;  // a pointer-up hook switched it off
    Button* b = handler.get<Button>();
    if (moved_ || !b || !usable(b) || !pointerOverHandler(e.position, handler)) return;
    if (b->interactable) {
        selected_ = &handler;
        b->click();
    } else {
        b->lockedClick();
    }
}

// A switched-off button still answers a tap, softly, if the finger stayed on it.
void EventSystem::answerLockedTap(Vec2 pos) {
    Object* over = raycastUI(pos);
    if (!over || lockedButtonOf(over) != lockedButton_) return;
    Button* b = lockedButton_;
    lockedButton_ = nullptr;
    b->lockedClick();
}

void EventSystem::dropUnusableDrag() {
    if (dragTarget_ && !usableForDrag(dragTarget_)) dragTarget_ = nullptr;
}

}  // namespace tc
