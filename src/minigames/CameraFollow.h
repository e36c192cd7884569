#pragma once
#include "platform/audio.h"
#include "minigames/countdownView.h"

namespace tc::minigames {

// The cloud jump's view: follows the baby upwards (x held at 0), counts 59 half-second steps down,
// and owns leaving and restarting the cloud jump.
class CameraFollow : public countdownView {
public:
    Ref<Object> target;
    Ref<Object> gameover;
    float smoothSpeed = 0.125f;
    Vec3 offset;
    static inline float currCountdownValue = 0;  // process-wide: clocks add to it
    Ref<Text> timer;
    Ref<AudioSource> GameOversound;

    void start() override;
    void update() override;
    void StartCountdown(float countdownValue);
    void home();
    void reply();

private:
    bool gameOverSounded_ = false;
    bool finished_ = false;  // left or restarted: the run's coins are banked once
};

}  // namespace tc::minigames
