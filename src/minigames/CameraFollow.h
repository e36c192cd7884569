#pragma once
#include "platform/audio.h"
#include "minigames/countdownView.h"
#include "platform/fields.h"

namespace tc::minigames {

// The cloud jump's view: follows the baby upwards (x held at 0), counts 59 half-second steps down,
// and owns leaving and restarting the cloud jump.
class CameraFollow : public countdownView {
public:
    TC_COMPONENT(CameraFollow)
    TC_FIELDS(Ref<Object>, target, gameover);
    TC_FIELD(float, smoothSpeed) = 0.125f;
    TC_FIELD(Vec3, offset);
    static inline float currCountdownValue = 0;  // process-wide: clocks add to it
    TC_FIELD(Ref<Text>, timer);
    TC_FIELD(Ref<AudioSource>, GameOversound);

    void start() override;
    void update() override;
    TC_METHOD(StartCountdown)(float countdownValue);
    TC_METHODS(home, reply);

private:
    bool gameOverSounded_ = false;
    bool finished_ = false;  // left or restarted: the run's coins are banked once
};

}  // namespace tc::minigames
