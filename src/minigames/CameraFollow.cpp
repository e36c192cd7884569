/*
 * Follows the target's height, runs the countdown and ends the run. home and reply share
 * finished_, so whichever comes first takes effect and later calls do nothing.
 */
#include "minigames/CameraFollow.h"

#include <utility>

#include "minigames/frame.h"
#include "minigames/jumping2.h"
#include "platform/world.h"

namespace tc::minigames {

void CameraFollow::start() { StartCountdown(59); }

void CameraFollow::StartCountdown(float countdownValue) {
    // Steps last 0.5 s, so 59 of them take about 29.5 s unless the counter is raised.
    startSequence(countDown(currCountdownValue, countdownValue, 0.5, timer));
}

void CameraFollow::update() {
    if (target.alive()) {
        Vec3 next = followStep(*target, offset, smoothSpeed);
        object().setPosition({0, next.y, next.z});
    }
    if (currCountdownValue <= 0) {
        if (gameover) gameover->setActive(true);
        // This block runs every frame at zero; the flag keeps the sound to one play.
        if (!gameOverSounded_ && GameOversound) GameOversound->play();
        gameOverSounded_ = true;
    }
    if (backKeyPressed(world())) home();
}

void CameraFollow::home() {
    if (!std::exchange(finished_, true)) leaveMiniGame(world(), jumping2::coinsCounter, kCloudJumpLeave, kSharedCopyName);
}

void CameraFollow::reply() {
    if (std::exchange(finished_, true)) return;
    destroyRunningCopy(world());
    launchMiniGame(kCloudJumpIndex);
    bankCoins(world(), jumping2::coinsCounter);
}

}  // namespace tc::minigames
