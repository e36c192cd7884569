#pragma once
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tc::minigames {

// The car: picks up coins, shows them, and owns leaving and restarting the car game.
class car : public Component {
public:
    TC_COMPONENT(car)
    TC_FIELD(Ref<Object>, whitelayer);
    TC_FIELD(int, points) = 0;  // the run's coins, banked on leaving
    TC_FIELD(Ref<tc::Text>, totalCoins);
    TC_FIELD(Ref<AudioSource>, coinaudio);
    TC_FIELD(AudioClip*, coinsSound) = nullptr;

    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    TC_METHODS(onhome, onrestart);

private:
    bool finished_ = false;  // left or restarted: the run's coins are banked once
};

// A coin of the car game; coins are known by their tag "coin", this marks them in content only.
class coin : public Component {
public:
    TC_COMPONENT(coin)
};

}  // namespace tc::minigames
