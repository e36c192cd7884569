#pragma once
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace tc::minigames {

// The car game's 60-second time limit: at 0 the end screen comes up.
class countdown : public Component {
public:
    TC_COMPONENT(countdown)
    TC_FIELD(int, timeLeft) = 60;
    TC_FIELD(Ref<tc::Text>, Countdown);
    TC_FIELDS(Ref<Object>, whitelayer, coin, cointext, restart, cross, text);
    TC_FIELD(Ref<AudioSource>, collideraudio);

    void start() override;
    void update() override;

private:
    Sequence tick();
};

}  // namespace tc::minigames
