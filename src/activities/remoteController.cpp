/*
 * Button presses shift the remote by speed, left being the negative distance. A press to the right
 * also starts wait, which reveals the close button; onClickCross then closes the popup and swaps
 * snow for ACParticles.
 */
#include "activities/remoteController.h"

#include <algorithm>
#include <cmath>

#include "activities/scene_steps.h"

namespace tc {

using namespace steps;

// Along the remote's own x axis (its rotation, not its scale), in world units, then clamped.
void remoteController::move(float distance) {
    float r = object().rotation() * kDegToRad;
    Vec3 p = object().position();
    p.x += std::cos(r) * distance;
    p.y += std::sin(r) * distance;
    // Only x is limited: unrotated, 1.95 plus 0.1 stops at 2.0, while y keeps its full step.
    p.x = std::clamp(p.x, kMinX, kMaxX);
    object().setPosition(p);
}

void remoteController::rightClick() {
    cue(&SoundManager::PlayGridClickSound);
    move(speed);
    hide(handbtn);
    startSequence(wait());
}

void remoteController::leftClick() {
    cue(&SoundManager::PlayGridClickSound);
    move(-speed);
}

void remoteController::onClickCross() {
    closePopUp(popUp);
    hide(snow);
    show(ACParticles);
    show(next);
}

Sequence remoteController::wait() {
    co_await tc::wait(4);
    show(crossbtn);
    hide(hand);
    disable<Image>(hand);
}

}  // namespace tc
