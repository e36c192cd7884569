#include "minigames/CameraFollow.h"

#include "minigames/frame.h"
#include "minigames/jumping2.h"
#include "platform/world.h"

namespace tc::minigames {

void CameraFollow::start() { StartCountdown(59); }

void CameraFollow::StartCountdown(float countdownValue) { startSequence(countDown(countdownValue)); }

Sequence CameraFollow::countDown(float countdownValue) {
    currCountdownValue = countdownValue;
    while (currCountdownValue > 0) {
        co_await wait(0.5);
        currCountdownValue -= 1;
        if (timer) timer->setText(countLabel(currCountdownValue));
    }
}

void CameraFollow::update() {
    if (target.alive()) {
        Vec3 goal = target->position() + offset;
        Vec3 next = lerp(object().position(), goal, smoothSpeed);
        object().setPosition({0, next.y, next.z});
    }
    if (currCountdownValue <= 0) {
        if (gameover) gameover->setActive(true);
        if (!gameOverSounded_ && GameOversound) GameOversound->play();
        gameOverSounded_ = true;
    }
    if (backKeyPressed(world())) home();
}

void CameraFollow::home() {
    if (finished_) return;
    finished_ = true;
    leaveMiniGame(world(), jumping2::coinsCounter, kCloudJumpLeave, kSharedCopyName);
}

void CameraFollow::reply() {
    if (finished_) return;
    finished_ = true;
    destroyRunningCopy(world());
    launchMiniGame(kCloudJumpIndex);
    bankCoins(world(), jumping2::coinsCounter);
}

}  // namespace tc::minigames
