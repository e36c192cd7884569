#pragma once
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tc::minigames {

// The car: picks up coins, shows them, and owns leaving and restarting the car game.
class car : public Component {
public:
    Ref<Object> whitelayer;
    int points = 0;  // the run's coins, banked on leaving
    Ref<tc::Text> totalCoins;
    Ref<AudioSource> coinaudio;
    AudioClip* coinsSound = nullptr;

    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    void onhome();
    void onrestart();

private:
    bool finished_ = false;  // left or restarted: the run's coins are banked once
};

// A coin of the car game; coins are known by their tag "coin", this marks them in content only.
class coin : public Component {};

}  // namespace tc::minigames
