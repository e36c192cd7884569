/*
 * Starts a 60-step countdown, moves its object after the target with followStep while that is
 * alive, and shows gameover once the process-wide counter reads zero.
 */
#include "minigames/CameraFellow.h"

#include "minigames/frame.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc::minigames {

void CameraFellow::start() {
    world().screen().setResolution(640, 960, true);
    StartCountdown(60);
}

void CameraFellow::StartCountdown(float countdownValue) {
    startSequence(countDown(currCountdownValue, countdownValue, 1.0, timer));
}

void CameraFellow::update() {
    if (target.alive()) object().setPosition(followStep(*target, offset, smoothSpeed));
    if (currCountdownValue == 0 && gameover) gameover->setActive(true);
}

}  // namespace tc::minigames
