#include "minigames/CameraFellow.h"

#include "minigames/frame.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc::minigames {

void CameraFellow::start() {
    world().screen().setResolution(640, 960, true);
    StartCountdown(60);
}

void CameraFellow::StartCountdown(float countdownValue) { startSequence(countDown(countdownValue)); }

Sequence CameraFellow::countDown(float countdownValue) {
    currCountdownValue = countdownValue;
    while (currCountdownValue > 0) {
        co_await wait(1.0);
        currCountdownValue -= 1;
        if (timer) timer->setText(countLabel(currCountdownValue));
    }
}

void CameraFellow::update() {
    if (target.alive()) {
        Vec3 goal = target->position() + offset;
        object().setPosition(lerp(object().position(), goal, smoothSpeed));
    }
    if (currCountdownValue == 0 && gameover) gameover->setActive(true);
}

}  // namespace tc::minigames
