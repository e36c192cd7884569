/*
 * Two polled conditions drive the view: used-up ingredients unlock the spoon, and two active
 * portions start wait, which swaps the view for the filled spoon.
 */
#include "activities/makingSyrup.h"

#include "activities/scene_steps.h"
#include "care/dragObjectHandler.h"

namespace tc {

using namespace steps;

void makingSyrup::fixedUpdate() {
    if (allInactive({lemon, onion, herbal})) {
        show(hand);
        enable<dragObjectHandler>(spoon);
    }
    if (allActive({syrup, syrup1})) startSequence(wait());
}

Sequence makingSyrup::wait() {
    co_await tc::wait(6);
    hideThenShow(makingsyrup, spoonWithsyrup);
    cue(&SoundManager::PlayPopUpCloseSound);
    show(bpChecker);
}

}  // namespace tc
