/*
 * Moves the massager with the pointer and turns touched points into foot stages. Trigger and
 * collision callbacks both raise num through touched, while onDrag reads num and switches the
 * pictures, so a new stage appears at the next drag event after the touch. The third stage starts
 * wait, which ends the activity.
 */
#include "activities/footMassage.h"

#include "activities/scene_steps.h"
#include "platform/animator.h"
#include "platform/physics.h"

namespace tc {

using namespace steps;

void footMassage::awake() { StartPosition = object().position(); }

// The massager goes under the finger; the stage shown follows the points counted so far, so a
// value skipped between two moves never shows its stage.
void footMassage::onDrag(const PointerEvent& e) {
    object().setPosition(Vec3{e.worldPosition.x, e.worldPosition.y, 0});
    hide(hand);
    switch (num) {
        case 1:
            showThenHide(f1, f3);
            enable<Animator>(pointer);
            object().setAsLastSibling();
            break;
        case 2:
            showThenHide(f2, f1);
            hideThenShow(pointer, pointer1);
            object().setAsLastSibling();
            break;
        case 3:
            showThenHide(f3, f2);
            hideThenShow(pointer1, pointer2);
            object().setAsLastSibling();
            startSequence(wait());
            break;
        // Zero, before the first point, and counts above three leave the pictures as they are.
        default: break;
    }
}

void footMassage::onEndDrag(const PointerEvent&) { object().setPosition(StartPosition); }

// Counts contacts, not different points: touching the same one again adds one more.
void footMassage::touched(const Object& other) {
    if (other.name == "point") ++num;
}

void footMassage::onTriggerEnter(Collider2D& other) { touched(other.object()); }

void footMassage::onCollisionEnter(const Collision2D& c) {
    if (c.other) touched(*c.other);
}

// f3 goes one second after the start and the popup closes at two seconds.
Sequence footMassage::wait() {
    co_await tc::wait(1);
    hide(f3);
    co_await tc::wait(1);
    closePopUp(popUp);
    show(footMassagedone);
    disable<Button>(footMassager);
    enable<Button>(bowlUnlock);
    show(childOf(bowlUnlock, 0));
}

}  // namespace tc
