#include "care/dragObjectHandler.h"

#include "care/drop_rules.h"
#include "care/item_table.h"
#include "platform/camera.h"
#include "platform/coverage.h"
#include "platform/events.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace tc {

using namespace care;

void dragObjectHandler::start() { rectTransform = &object(); }

void dragObjectHandler::onBeginDrag(const PointerEvent&) {
    dragging_ = true;
    pickUp();
}

void dragObjectHandler::onDrag(const PointerEvent& e) {
    Camera* cam = world().mainCamera();
    if (!cam) {
        log::info("dragObjectHandler on \"" + object().name + "\": no main camera to follow the pointer");
        return;
    }
    Vec3 p = cam->screenToWorld({e.position.x, e.position.y, 0});
    object().setPosition({p.x, p.y, 0});
}

void dragObjectHandler::onEndDrag(const PointerEvent&) {
    dragging_ = false;
    release();
}

// A drag that ends silently (item deactivated, drag handling off) leaves through here.
void dragObjectHandler::onDisable() { dragging_ = false; }

void dragObjectHandler::onTriggerEnter(Collider2D& other) { contact(other.object()); }

void dragObjectHandler::onCollisionEnter(const Collision2D& c) {
    Object* other = c.other ? c.other : c.collider ? &c.collider->object() : nullptr;
    if (other) contact(*other);
}

// The rules are written from the dragged item's side. When the touched object is a care item
// being dragged and this one is not, this one is only its target: the dragged item runs them.
void dragObjectHandler::contact(Object& other) {
    if (!dragging_)
        if (auto* carried = other.get<dragObjectHandler>(); carried && carried->beingDragged()) return;
    runDropRules(other);
}

void dragObjectHandler::pickUp() {
    Ctx c{*this};
    for (const ItemRow& row : itemTable()) {
        if (!matchesOnPickUp(row, object())) continue;
        if (coverage::recording()) coverage::hit("pick-up row", rowName(row));
        object().localScale = {row.pickUpScale, row.pickUpScale, row.pickUpScale};
        anchorPos = rect().anchoredPosition();
        if (row.pickSound) pickedSound(c);
        if (row.pickUp) row.pickUp(c);
    }
}

void dragObjectHandler::release() {
    Ctx c{*this};
    for (const ItemRow& row : itemTable()) {
        if (!matchesOnRelease(row, object())) continue;
        if (coverage::recording()) coverage::hit("release row", rowName(row));
        object().localScale = {row.releaseScale, row.releaseScale, row.releaseScale};
        rect().setAnchoredPosition(anchorPos);
        if (row.release) row.release(c);
    }
}

void dragObjectHandler::runDropRules(Object& target) {
    Ctx c{*this, &target};
    for (const DropRule& rule : dropRules())
        if (matches(rule, target, object())) {
            if (coverage::recording()) coverage::hit("drop rule", ruleName(rule));
            rule.effects(c);
        }
}

std::span<const dragObjectHandler::NamedReaction> dragObjectHandler::timedReactions() {
    static const NamedReaction all[] = {
        {"wait", &dragObjectHandler::wait},     {"wait1", &dragObjectHandler::wait1},
        {"wait2", &dragObjectHandler::wait2},   {"wait3", &dragObjectHandler::wait3},
        {"wait4", &dragObjectHandler::wait4},   {"wait5", &dragObjectHandler::wait5},
        {"wait6", &dragObjectHandler::wait6},   {"wait7", &dragObjectHandler::wait7},
        {"wait8", &dragObjectHandler::wait8},   {"wait9", &dragObjectHandler::wait9},
        {"wait10", &dragObjectHandler::wait10}, {"waitforFeeder", &dragObjectHandler::waitforFeeder},
        {"teady", &dragObjectHandler::teady},   {"cleaning", &dragObjectHandler::cleaning},
    };
    return all;
}

void dragObjectHandler::startTimedReaction(TimedReaction r) {
    if (coverage::recording())
        for (const NamedReaction& n : timedReactions())
            if (n.start == r) coverage::hit("timed reaction", n.name);
    startSequence((this->*r)());
}

void dragObjectHandler::showstartparticle(Object* part, Vec2 point) {
    if (!part) {
        Ctx{*this}.skip("particle template");
        return;
    }
    world().instantiate(*part, Vec3{point.x, point.y, 0}, 0, nullptr);
}

// ---- timed reactions: each step reads its slot when it runs ----

Sequence dragObjectHandler::wait() {
    Ctx c{*this};
    co_await tc::wait(4);
    activate(c, c.lips());
    deactivate(c, c.roundlips());
    activate(c, c.injection());
}

Sequence dragObjectHandler::wait1() {
    Ctx c{*this};
    co_await tc::wait(2);
    activate(c, c.lips());
    deactivate(c, c.roundlips());
    co_await tc::wait(3);
    deactivate(c, c.lips());
    activate(c, c.eatinglips());
    activate(c, c.injection());
}

Sequence dragObjectHandler::wait2() {
    Ctx c{*this};
    co_await tc::wait(3);
    deactivate(c, c.eatinglips());
    activate(c, c.roundlips());
    co_await tc::wait(3);
    deactivate(c, c.roundlips());
    activate(c, c.lips());
    activate(c, c.injection());
}

Sequence dragObjectHandler::wait3() {
    Ctx c{*this};
    co_await tc::wait(3);
    activate(c, c.injection());
}

Sequence dragObjectHandler::wait4() {
    Ctx c{*this};
    co_await tc::wait(6);
    deactivate(c, c.lips());
    activate(c, c.eatinglips());
    dragOn(c, c.injection());
    activate(c, c.roundlips());
}

Sequence dragObjectHandler::wait5() {
    Ctx c{*this};
    co_await tc::wait(2);
    activate(c, c.lips());
    deactivate(c, c.eatinglips());
    co_await tc::wait(2);
    dragOn(c, c.injection());
    activate(c, c.roundlips());
}

Sequence dragObjectHandler::wait6() {
    Ctx c{*this};
    co_await tc::wait(3);
    deactivate(c, c.roundlips());
    dragOn(c, c.injection());
    activate(c, c.injection().child(0));
}

Sequence dragObjectHandler::wait7() {
    Ctx c{*this};
    co_await tc::wait(5);
    deactivate(c, c.lips());
    activate(c, c.roundlips());
    deactivate(c, c.starParticles());
    co_await tc::wait(3);
    activate(c, c.eatinglips());
    deactivate(c, c.roundlips());
    activate(c, c.injection());
}

Sequence dragObjectHandler::wait8() {
    Ctx c{*this};
    co_await tc::wait(3);
    deactivate(c, c.roundlips());
    activate(c, c.eatinglips());
    deactivate(c, c.starParticles());
    co_await tc::wait(2);
    deactivate(c, c.eatinglips());
    activate(c, c.lips());
    activate(c, c.injection());
}

Sequence dragObjectHandler::wait9() {
    Ctx c{*this};
    co_await tc::wait(3);
    activate(c, c.roundlips());
    deactivate(c, c.eatinglips());
    co_await tc::wait(2);
    deactivate(c, c.roundlips());
    activate(c, c.starParticles());
    setButton(c, c.injection(), true);
    activate(c, c.injection().child(0));
}

Sequence dragObjectHandler::wait10() {
    Ctx c{*this};
    co_await tc::wait(5);
    deactivate(c, c.roundlips());
    dragOn(c, c.injection());
    activate(c, c.injection().child(0));
}

Sequence dragObjectHandler::waitforFeeder() {
    Ctx c{*this};
    co_await tc::wait(2);
    deactivate(c, c.starParticles());
    activate(c, c.lips());
    activate(c, c.eatinglips());
}

Sequence dragObjectHandler::teady() {
    Ctx c{*this};
    co_await tc::wait(4);
    activate(c, c.roundlips());
    deactivate(c, c.injection());
}

// The dust picture in `lips` fades out in three steps, then the towel and the sparkle play.
Sequence dragObjectHandler::cleaning() {
    Ctx c{*this};
    co_await tc::wait(1);
    setColor(c, c.lips(), {1, 1, 1, 140 / 255.0f});
    co_await tc::wait(2);
    setColor(c, c.lips(), {1, 1, 1, 70 / 255.0f});
    co_await tc::wait(2);
    setColor(c, c.lips(), {1, 1, 1, 0});
    co_await tc::wait(1);
    enableAnimator(c, c.item());
    activate(c, c.starParticles());
    co_await tc::wait(2);
    enableAnimator(c, c.eatinglips());
}

}  // namespace tc
