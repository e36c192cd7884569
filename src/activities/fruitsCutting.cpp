/*
 * Polls the ticks every frame; once all are active, wait swaps the popup for the bowl.
 */
#include "activities/fruitsCutting.h"

#include "activities/scene_steps.h"

namespace tc {

using namespace steps;

void fruitsCutting::update() {
    if (allActive({tick, tick1, tick2})) startSequence(wait());
}

Sequence fruitsCutting::wait() {
    co_await tc::wait(2);
    closePopUp(popUp);
    show(bowl);
}

}  // namespace tc
