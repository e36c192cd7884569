#include "activities/gardening.h"

#include "activities/scene_steps.h"
#include "platform/animator.h"

namespace tc {

using namespace steps;

void gardening::awake() {
    enable<Image>(branch);
    copyPicture(childOf(shower1, 0), branch);
    enable<Image>(branch1);
    copyPicture(childOf(shower2, 0), branch1);
}

void gardening::fruitsbtn() { hideThenShow(popUp, fruits); }
void gardening::vegetablesbtn() { hideThenShow(popUp, vegetables); }

void gardening::chooseCrop(Object* crop, Object* other1, Object* other2, Object* scissor) {
    enable<Animator>(crop);
    disable<Button>(crop);
    hide(other1);
    hide(other2);
    enable<Animator>(scissor);
}

void gardening::capsicumbtn() { chooseCrop(capsicum, carrot, turnip, scissorCapsicum); }
void gardening::carrotbtn() { chooseCrop(carrot, capsicum, turnip, scissorCarrot); }
void gardening::turnipbtn() { chooseCrop(turnip, capsicum, carrot, scissorTurnip); }
void gardening::guavabtn() { chooseCrop(guava, apple, grapes, scissorguava); }
void gardening::applebtn() { chooseCrop(apple, guava, grapes, scissorapple); }
void gardening::grapesbtn() { chooseCrop(grapes, guava, apple, scissorgrapes); }

// Nothing here makes a scissor object active again, so once one is gone a copy of `wait`
// starts in every frame for the rest of the level.
void gardening::update() {
    if (!allActive({scissor1, scissor2, scissor3, scissor4, scissor5, scissor6})) startSequence(wait());
}

// The first copy removes the seeding baby; the copies behind it skip what refers to it.
bool gardening::seedingBabyPresent() const {
    return seedingbaby.alive();
}

Sequence gardening::wait() {
    const Ref<Object> crops[] = {capsicum, carrot, turnip, guava, apple, grapes};  // held across the waits

    co_await tc::wait(3);
    for (Object* crop : crops) disable<Image>(crop);
    hide(toolbaby);
    if (seedingBabyPresent()) show(seedingbaby);
    for (Object* crop : crops)
        if (active(crop)) {
            copyPicture(crop, seeds);
            show(seeds);
        }

    co_await tc::wait(3);
    enable<Animator>(shower);
    // The shower's children hold the grown crops in crop order; child 0 is also the one shown.
    for (int i = 0; i < 6; ++i)
        if (active(crops[i])) copyPicture(childOf(shower, i), childOf(shower, 0));

    co_await tc::wait(3);
    show(happybaby);
    if (seedingBabyPresent()) world().destroy(seedingbaby);

    co_await tc::wait(3);
    show(plant);
}

}  // namespace tc
