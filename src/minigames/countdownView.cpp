/*
 * Counts down in a coroutine on the caller's own `count`, so a change made during a wait counts.
 * `count` and `timer` must outlive the sequence.
 */
#include "minigames/countdownView.h"

#include "minigames/frame.h"

namespace tc::minigames {

Sequence countdownView::countDown(float& count, float from, double step, const Ref<Text>& timer) {
    count = from;
    while (count > 0) {
        co_await wait(step);
        count -= 1;
        if (timer) timer->setText(countLabel(count));
    }
}

Vec3 countdownView::followStep(const Object& target, Vec3 offset, float smoothSpeed) const {
    return lerp(object().position(), target.position() + offset, smoothSpeed);
}

}  // namespace tc::minigames
