/*
 * Each tap handler swaps one germ for its crushed picture, and those pictures are the only record
 * of progress. update reads them every frame, so the germs can be crushed in any order.
 */
#include "activities/mouthGerms.h"

#include "activities/scene_steps.h"

namespace tc {

using namespace steps;

void mouthGerms::onClick() { hideThenShow(germ1, crushgerm1); }
void mouthGerms::onClick1() { hideThenShow(germ2, crushgerm2); }
void mouthGerms::onClick2() { hideThenShow(germ3, crushgerm3); }
void mouthGerms::onClick3() { hideThenShow(germ4, crushgerm4); }

void mouthGerms::update() {
    if (allActive({crushgerm1, crushgerm2, crushgerm3, crushgerm4})) startSequence(wait());
}

Sequence mouthGerms::wait() {
    co_await tc::wait(2);
    closePopUp(popUp);
    showThenHide(happybaby, normalbaby);
    show(stethoscope);
}

}  // namespace tc
