#include "activities/mouthGerms.h"

#include "activities/scene_steps.h"

namespace tc {

using namespace steps;

void mouthGerms::onClick() {
    hide(germ1);
    show(crushgerm1);
}
void mouthGerms::onClick1() {
    hide(germ2);
    show(crushgerm2);
}
void mouthGerms::onClick2() {
    hide(germ3);
    show(crushgerm3);
}
void mouthGerms::onClick3() {
    hide(germ4);
    show(crushgerm4);
}

void mouthGerms::update() {
    if (allActive({crushgerm1, crushgerm2, crushgerm3, crushgerm4})) startSequence(wait());
}

Sequence mouthGerms::wait() {
    co_await tc::wait(2);
    cue(&SoundManager::PlayPopUpCloseSound);
    hide(popUp);
    show(happybaby);
    hide(normalbaby);
    show(stethoscope);
}

}  // namespace tc
