#pragma once
#include "platform/audio.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace tc::minigames {

// The cloud jump's view: follows the baby upwards (x held at 0), counts 59 half-second steps down,
// and owns leaving and restarting the cloud jump.
class CameraFollow : public Component {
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
    Sequence countDown(float countdownValue);
    bool gameOverSounded_ = false;
    bool finished_ = false;  // left or restarted: the run's coins are banked once
};

}  // namespace tc::minigames
