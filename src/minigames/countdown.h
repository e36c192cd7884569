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
    TC_FIELD(Ref<Object>, whitelayer);
    TC_FIELD(Ref<Object>, coin);
    TC_FIELD(Ref<Object>, cointext);
    TC_FIELD(Ref<Object>, restart);
    TC_FIELD(Ref<Object>, cross);
    TC_FIELD(Ref<Object>, text);
    TC_FIELD(Ref<AudioSource>, collideraudio);

    void start() override;
    void update() override;

private:
    Sequence tick();
};

}  // namespace tc::minigames
