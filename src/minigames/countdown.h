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
    tc::Text* Countdown = nullptr;
    Object* whitelayer = nullptr;
    Object* coin = nullptr;
    Object* cointext = nullptr;
    Object* restart = nullptr;
    Object* cross = nullptr;
    Object* text = nullptr;
    AudioSource* collideraudio = nullptr;

    void start() override;
    void update() override;

private:
    Sequence tick();
};

}  // namespace tc::minigames
