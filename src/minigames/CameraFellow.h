#pragma once
#include "minigames/countdownView.h"
#include "platform/fields.h"

namespace tc::minigames {

// The cake-stand jump's view: follows the baby and counts its 60-second time limit down.
class CameraFellow : public countdownView {
public:
    TC_COMPONENT(CameraFellow)
    TC_FIELD(Ref<Object>, target);
    static inline float currCountdownValue = 0;  // process-wide: time pickups add to it
    TC_FIELD(float, smoothSpeed) = 0.125f;
    TC_FIELD(Ref<Text>, timer);
    TC_FIELD(Vec3, offset);
    TC_FIELD(Ref<Object>, gameover);

    void start() override;
    void update() override;
    TC_METHOD(StartCountdown)(float countdownValue);
};

}  // namespace tc::minigames
