#include "activities/schoolTime.h"

#include "activities/scene_steps.h"
#include "care/dragObjectHandler.h"
#include "platform/animator.h"
#include "platform/tween.h"

namespace tc {

using namespace steps;

void schoolTime::boxClick() {
    hide(lunchbox);
    enable<Tween>(bag);
    enable<Button>(bag);
    show(kitchenPopUp);
}

void schoolTime::onClick() { hide(kitchenPopUp); }

void schoolTime::burgerClick() { showThenHide(burgerPopUp, burgerbtn); }
void schoolTime::bagClick() { hideThenShow(bag, bagPopUp); }

void schoolTime::openbagbtn() {
    hideThenShow(openbag, closebag);
    disable<Button>(closebagPointer);
    hide(childOf(closebagPointer, 0));
}

// Nothing enables the second look's button again: the bag can be closed only once.
void schoolTime::closebagbtn() {
    hide(pointer);
    showThenHide(openbag, closebag);
    disable<Button>(closebag);
    show(bookpointer);
    for (Object* book : {b1, b2, b3}) enable<dragObjectHandler>(book);
}

void schoolTime::closebagpopup() {
    bool packed = allInactive({b1, b2, b3});  // a book in the bag is put away
    hide(bagPopUp);
    if (packed) show(babybtns);
    else show(bag);
}

void schoolTime::dressbtn() { show(uniform); }
void schoolTime::shoebtn() { show(shoe); }

// Nothing hides the uniform or the shoes again, so once both are on a copy starts every frame.
void schoolTime::update() {
    if (allActive({uniform, shoe})) {
        enable<Animator>(babybtns);
        enable<Animator>(baby);
        startSequence(waitfornextbaby());
    }
}

Sequence schoolTime::waitfornextbaby() {
    co_await tc::wait(6);
    show(next);
}

}  // namespace tc
