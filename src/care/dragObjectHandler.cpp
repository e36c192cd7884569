/*
 * Turns pointer drags and collider contacts into effects looked up in tables. The start of a drag
 * applies the matching pick-up rows, its end the release rows, and a contact the matching drop
 * rules, each through a Ctx built around this component. Two fields link these paths: `dragging_`
 * decides which of two touching care items runs the rules, and `anchorPos`, stored at pick-up, is
 * where a release row puts the item back. Effects that need delays start a timed reaction, a
 * coroutine that works through a constant table of beats.
 */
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

// Until this has run, rect() falls back to object() unless the field was already set.
void dragObjectHandler::start() { rectTransform = &object(); }

// The flag is raised before the rows run, so whatever their steps set off already sees this item
// as carried. onEndDrag lowers it before release() for the same reason.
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
    // The item's position jumps to the pointer, with no grab offset kept. The camera's z is
    // dropped so that the item stays on the plane z = 0.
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
    // Prefers the object the collision names, then the collider's owner; with neither, the contact
    // is ignored.
    Object* other = c.other ? c.other : c.collider ? &c.collider->object() : nullptr;
    if (other) contact(*other);
}

// The rules are written from the dragged item's side. When the touched object is a care item
// being dragged and this one is not, this one is only its target: the dragged item runs them.
void dragObjectHandler::contact(Object& other) {
    // Only a carried partner silences this side. An item at rest that touches something without
    // this component still runs its rules, and two items dragged at once both run theirs.
    if (!dragging_)
        if (auto* carried = other.get<dragObjectHandler>(); carried && carried->beingDragged()) return;
    runDropRules(other);
}

namespace {

// fn(row) for every row that matches the item, in table order, each noted for the coverage report.
template <class Fn> void forMatchingRows(const Object& item, bool pickingUp, Fn fn) {
    // There is no stop at the first match, so several rows can act on one item. Each row is tested
    // just before its turn, after the effects of the rows before it.
    for (const ItemRow& row : itemTable()) {
        if (!(pickingUp ? matchesOnPickUp(row, item) : matchesOnRelease(row, item))) continue;
        if (coverage::recording()) coverage::hit(pickingUp ? "pick-up row" : "release row", rowName(row));
        fn(row);
    }
}

void scaleTo(Object& o, float s) { o.localScale = {s, s, s}; }

}  // namespace

// The anchor is saved before the row's own steps, so a step that moves the item cannot shift its
// way home. An item that matches no row keeps its scale and its old anchor.
void dragObjectHandler::pickUp() {
    Ctx c{*this};
    forMatchingRows(object(), true, [&](const ItemRow& row) {
        scaleTo(object(), row.pickUpScale);
        anchorPos = rect().anchoredPosition();
        if (row.pickSound) pickedSound(c);
        if (row.pickUp) row.pickUp(c);
    });
}

// The item is back at its anchor before the row's steps run, so they can still move or hide it.
// Without a matching row it stays where it was dropped.
void dragObjectHandler::release() {
    Ctx c{*this};
    forMatchingRows(object(), false, [&](const ItemRow& row) {
        scaleTo(object(), row.releaseScale);
        rect().setAnchoredPosition(anchorPos);
        if (row.release) row.release(c);
    });
}

// Rules are tried in table order and more than one may fire, for example one keyed by tags and
// another by names for the same pair.
void dragObjectHandler::runDropRules(Object& target) {
    Ctx c{*this, &target};
    for (const DropRule& rule : dropRules())
        if (matches(rule, target, object())) {
            if (coverage::recording()) coverage::hit("drop rule", ruleName(rule));
            rule.effects(c);
        }
}

// A new reaction has to be added here too: one left out would still run, but startTimedReaction
// would find no name to report. The array is static, so the returned span stays valid.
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

// The name search serves the coverage report only and has no influence on what is started.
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

namespace {

using Beat = dragObjectHandler::Beat;

const Beat kWait[] = {{4, all<show<Lips>, hide<RoundLips>, show<Injection>>}};
// Delays count from the beat before, not from the start: these two beats fall at 2 s and 5 s.
const Beat kWait1[] = {{2, all<show<Lips>, hide<RoundLips>>},
                       {3, all<hide<Lips>, show<EatingLips>, show<Injection>>}};
const Beat kWait2[] = {{3, all<hide<EatingLips>, show<RoundLips>>},
                       {3, all<hide<RoundLips>, show<Lips>, show<Injection>>}};
const Beat kWait3[] = {{3, show<Injection>}};
const Beat kWait4[] = {{6, all<hide<Lips>, show<EatingLips>, draggable<Injection>, show<RoundLips>>}};
const Beat kWait5[] = {{2, all<show<Lips>, hide<EatingLips>>}, {2, all<draggable<Injection>, show<RoundLips>>}};
const Beat kWait6[] = {{3, all<hide<RoundLips>, draggable<Injection>, showInjectionHint>}};
const Beat kWait7[] = {{5, all<hide<Lips>, show<RoundLips>, hide<StarParticles>>},
                       {3, all<show<EatingLips>, hide<RoundLips>, show<Injection>>}};
const Beat kWait8[] = {{3, all<hide<RoundLips>, show<EatingLips>, hide<StarParticles>>},
                       {2, all<hide<EatingLips>, show<Lips>, show<Injection>>}};
const Beat kWait9[] = {{3, all<show<RoundLips>, hide<EatingLips>>},
                       {2, all<hide<RoundLips>, show<StarParticles>, injectionButtonOn, showInjectionHint>}};
const Beat kWait10[] = {{5, all<hide<RoundLips>, draggable<Injection>, showInjectionHint>}};
const Beat kWaitforFeeder[] = {{2, all<hide<StarParticles>, show<Lips>, show<EatingLips>>}};
const Beat kTeady[] = {{4, all<show<RoundLips>, hide<Injection>>}};

// The dust picture in `lips` fades out in three steps (white keeps the picture's own colours),
// then the towel and the sparkle play.
template <int Alpha> void dustAlpha(const Ctx& c) { setColor(c, c.lips(), {1, 1, 1, Alpha / 255.0f}); }
void animateItem(const Ctx& c) { enableAnimator(c, c.item()); }
void animateEatinglips(const Ctx& c) { enableAnimator(c, c.eatinglips()); }
// Opacity goes to 140/255 (about 0.55) at 1 s, 70/255 (about 0.27) at 3 s and 0 at 5 s; the item's
// animator and the sparkle follow at 6 s, the animator of `eatinglips` at 8 s. The dust image
// stays enabled, only transparent.
const Beat kCleaning[] = {{1, dustAlpha<140>}, {2, dustAlpha<70>}, {2, dustAlpha<0>},
                          {1, all<animateItem, show<StarParticles>>}, {2, animateEatinglips}};

}  // namespace

// The coroutine keeps `beats` as a view across its waits, without copying the table. Tables must
// therefore outlive the sequence, as the namespace-scope arrays do; an array local to wait() would
// be gone by the first beat.
Sequence dragObjectHandler::playBeats(std::span<const Beat> beats) {
    // No target is set here, so a beat that names Target or its children would only log a skip.
    Ctx c{*this};
    for (const Beat& beat : beats) {
        // The qualification is needed: inside this class a plain `wait` would find the member
        // function, which takes no delay.
        co_await tc::wait(beat.after);
        beat.steps(c);
    }
}

// These members are not coroutines themselves; they return the Sequence made by playBeats, which
// startTimedReaction hands to startSequence.
Sequence dragObjectHandler::wait() { return playBeats(kWait); }
Sequence dragObjectHandler::wait1() { return playBeats(kWait1); }
Sequence dragObjectHandler::wait2() { return playBeats(kWait2); }
Sequence dragObjectHandler::wait3() { return playBeats(kWait3); }
Sequence dragObjectHandler::wait4() { return playBeats(kWait4); }
Sequence dragObjectHandler::wait5() { return playBeats(kWait5); }
Sequence dragObjectHandler::wait6() { return playBeats(kWait6); }
Sequence dragObjectHandler::wait7() { return playBeats(kWait7); }
Sequence dragObjectHandler::wait8() { return playBeats(kWait8); }
Sequence dragObjectHandler::wait9() { return playBeats(kWait9); }
Sequence dragObjectHandler::wait10() { return playBeats(kWait10); }
Sequence dragObjectHandler::waitforFeeder() { return playBeats(kWaitforFeeder); }
Sequence dragObjectHandler::teady() { return playBeats(kTeady); }
Sequence dragObjectHandler::cleaning() { return playBeats(kCleaning); }

}  // namespace tc
