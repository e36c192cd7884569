#pragma once
#include "minigames/countdownView.h"

namespace tc::minigames {

// The cake-stand jump's view: follows the baby and counts its 60-second time limit down.
class CameraFellow : public countdownView {
public:
    Ref<Object> target;
    static inline float currCountdownValue = 0;  // process-wide: time pickups add to it
    float smoothSpeed = 0.125f;
    Ref<Text> timer;
    Vec3 offset;
    Ref<Object> gameover;

    void start() override;
    void update() override;
    void StartCountdown(float countdownValue);
};

}  // namespace tc::minigames
