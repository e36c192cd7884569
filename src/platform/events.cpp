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
            if (c->alive() && c->enabled() && c->handlesPointer()) return nullptr;
        if (auto* b = o->get<Button>(); b && !b->enabled()) return b;
    }
    return nullptr;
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
    Object* hit = raycastUI({p.x, p.y});
    Component* handler = hit ? findHandler(hit, wantsPointer) : nullptr;
    return handler && &handler->object() == &o;
}

void EventSystem::forget(Object& o) {
    if (pressed_ && pressed_->isDescendantOf(&o)) pressed_ = nullptr;
    if (pressHandler_ && pressHandler_->isDescendantOf(&o)) pressHandler_ = nullptr;
    if (dragTarget_ && dragTarget_->object().isDescendantOf(&o)) dragTarget_ = nullptr;
    if (dragCandidate_ && dragCandidate_->object().isDescendantOf(&o)) dragCandidate_ = nullptr;
    if (lockedButton_ && lockedButton_->object().isDescendantOf(&o)) lockedButton_ = nullptr;
    if (!o.alive() && selected_ && selected_->isDescendantOf(&o)) selected_ = nullptr;
}

void EventSystem::process() {
    Input& in = world_.input();
    bool down = in.pointerDown;
    Vec2 pos = in.pointerPosition;
    // A press and release inside one frame still counts as a tap.
    bool tapped = false;
    for (auto& t : in.touches)
        if (t.fingerId == 0 && t.phase == TouchPhase::Ended && !wasDown_) tapped = true;

    PointerEvent e;
    e.position = pos;
    if (Camera* cam = world_.mainCamera()) e.worldPosition = cam->screenToWorld({pos.x, pos.y, 0});

    auto press = [&]() {
        pressed_ = raycastUI(pos);
        e.pressed = pressed_;
        pressHandler_ = nullptr;
        dragCandidate_ = nullptr;
        dragTarget_ = nullptr;
        moved_ = false;
        downPos_ = lastPos_ = pos;
        lockedButton_ = nullptr;
        if (!pressed_) return;
        lockedButton_ = lockedButtonOf(pressed_);
        if (Component* h = findHandler(pressed_, wantsPointer)) {
            pressHandler_ = &h->object();
            for (auto& c : pressHandler_->components())
                if (c->alive() && c->enabled() && c->handlesPointer()) c->onPointerDown(e);
        }
        dragCandidate_ = findHandler(pressed_, wantsDrag);
    };

    auto release = [&]() {
        e.pressed = pressed_;
        if (dragTarget_) {
            Component* d = dragTarget_;
            dragTarget_ = nullptr;
            if (usable(d) && d->handlesDrag()) d->onEndDrag(e);
        }
        if (pressHandler_ && pressHandler_->activeInHierarchy()) {
            for (auto& c : pressHandler_->components())
                if (c->alive() && c->enabled() && c->handlesPointer()) c->onPointerUp(e);
            Button* b = pressHandler_->get<Button>();
            if (!moved_ && b && usable(b)) {
                Object* over = raycastUI(pos);
                Component* overHandler = over ? findHandler(over, wantsPointer) : nullptr;
                if (overHandler && &overHandler->object() == pressHandler_) {
                    if (b->interactable) {
                        selected_ = pressHandler_;
                        b->click();
                    } else {
                        b->lockedClick();
                    }
                }
            }
        } else if (lockedButton_ && !moved_ && lockedButton_->object().activeInHierarchy()) {
            // A switched-off button still answers a tap, softly, if the finger stayed on it.
            Object* over = raycastUI(pos);
            if (over && lockedButtonOf(over) == lockedButton_) {
                Button* b = lockedButton_;
                lockedButton_ = nullptr;
                b->lockedClick();
            }
        }
        lockedButton_ = nullptr;
        pressed_ = nullptr;
        pressHandler_ = nullptr;
        dragCandidate_ = nullptr;
    };

    if (tapped) {
        press();
        release();
    } else if (down && !wasDown_) {
        press();
    } else if (down && wasDown_ && (pos.x != lastPos_.x || pos.y != lastPos_.y)) {
        lastPos_ = pos;
        e.pressed = pressed_;
        if (!dragTarget_ && dragCandidate_) {
            if (usable(dragCandidate_) && dragCandidate_->handlesDrag()) {
                dragTarget_ = dragCandidate_;
                moved_ = true;
                dragTarget_->onBeginDrag(e);
            }
            dragCandidate_ = nullptr;
        }
        if (dragTarget_) {
            // Deactivated or switched off meanwhile: the drag ends without a word.
            if (!usable(dragTarget_) || !dragTarget_->handlesDrag()) dragTarget_ = nullptr;
            else dragTarget_->onDrag(e);
        }
    } else if (!down && wasDown_) {
        if (dragTarget_ && (!usable(dragTarget_) || !dragTarget_->handlesDrag())) dragTarget_ = nullptr;
        release();
    }
    if (dragTarget_ && (!usable(dragTarget_) || !dragTarget_->handlesDrag())) dragTarget_ = nullptr;
    wasDown_ = down;
}

}  // namespace tc
