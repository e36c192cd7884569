#include "activities/makingJuice.h"

#include "activities/scene_steps.h"
#include "platform/audio.h"
#include "platform/tween.h"

namespace tc {

using namespace steps;

// The hand stays active (the first rule keeps showing it), so it is switched off by its image.
void makingJuice::onLidClick() {
    cue(&SoundManager::PlayGridClickSound);
    hide(lid);
    show(juicerlid);
    disable<Image>(hand);
    show(powerbtnHand);
    enable<Button>(powerbtn);
}

// The power button stays pressable: a second press runs the whole step again.
void makingJuice::onPowerbtnClick() {
    cue(&SoundManager::PlayGridClickSound);
    hide(powerbtnHand);
    enable<Tween>(ingridient);
    enable<AudioSource>(ingridient);
    startSequence(wait());
}

void makingJuice::update() {
    if (allInactive({strawberry, pineapple, mango, waterJug})) {
        show(hand);
        enable<Button>(lid);
    }
    if (active(juice)) startSequence(wait1());
}

Sequence makingJuice::wait() {
    co_await tc::wait(3);
    hideThenShow(ingridient, juice);
    hide(water);
}

Sequence makingJuice::wait1() {
    co_await tc::wait(2);
    closePopUp(popUp);
    showThenHide(juiceGlass, glass);
}

}  // namespace tc
