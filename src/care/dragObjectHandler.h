#pragma once
#include <span>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "platform/sequence.h"

namespace tc {

namespace care {
struct Ctx;
}

// A draggable care item. What it does is chosen by its own name or tag: a pick-up/release row
// when it is dragged, and drop rules when its collider begins to touch a target.
class dragObjectHandler : public Component {
public:
    TC_COMPONENT(dragObjectHandler)
    TC_FIELD(Vec2, anchorPos);
    TC_FIELD(Ref<Object>, rectTransform);  // the item's own UI rectangle, cached at start
    TC_FIELDS(Ref<Object>, starParticles, lips, eatinglips, roundlips, hand, injection);
    TC_FIELD(bool, Collision) = false;
    TC_FIELD(Ref<ParticleSystem>, waterFall);
    TC_FIELD(int, knifeCount) = 0;

    void start() override;

    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onDisable() override;
    bool beingDragged() const { return dragging_; }

    // Contacts of either kind run the same drop rules.
    void onTriggerEnter(Collider2D& other) override;
    void onCollisionEnter(const Collision2D& c) override;

    // The walks themselves, for callers that have no pointer event or contact to hand.
    void pickUp();
    void release();
    void runDropRules(Object& target);

    // Spawns a copy of `part` at the world position (point, 0), unrotated, at the top of the scene.
    void showstartparticle(Object* part, Vec2 point);

    // Timed reactions started by the drop rules.
    Sequence wait();
    Sequence wait1();
    Sequence wait2();
    Sequence wait3();
    Sequence wait4();
    Sequence wait5();
    Sequence wait6();
    Sequence wait7();
    Sequence wait8();
    Sequence wait9();
    Sequence wait10();
    Sequence waitforFeeder();
    Sequence teady();
    Sequence cleaning();

    using TimedReaction = Sequence (dragObjectHandler::*)();
    struct NamedReaction {
        const char* name;
        TimedReaction start;
    };
    // Every timed reaction with its name, for reports.
    static std::span<const NamedReaction> timedReactions();
    void startTimedReaction(TimedReaction r);

    // One stretch of a timed reaction: wait `after` seconds of game time, then run `steps`.
    struct Beat {
        double after;
        void (*steps)(const care::Ctx&);
    };

    Object& rect() const { return rectTransform ? *rectTransform : object(); }

private:
    void contact(Object& other);
    Sequence playBeats(std::span<const Beat> beats);
    bool dragging_ = false;
};

}  // namespace tc
