#pragma once
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace tc::minigames {

// The car game's 60-second time limit: at 0 the end screen comes up.
class countdown : public Component {
public:
    int timeLeft = 60;
    Ref<tc::Text> Countdown;
    Ref<Object> whitelayer;
    Ref<Object> coin;
    Ref<Object> cointext;
    Ref<Object> restart;
    Ref<Object> cross;
    Ref<Object> text;
    Ref<AudioSource> collideraudio;

    void start() override;
    void update() override;

private:
    Sequence tick();
};

}  // namespace tc::minigames
