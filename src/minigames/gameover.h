#pragma once
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// On the car: a fall into a valley brings up the end screen 2 s later.
class gameover : public Component {
public:
    Object* whitelayer = nullptr;
    Object* Coin = nullptr;
    Object* CoinText = nullptr;
    Object* Text = nullptr;
    Object* restart = nullptr;
    Object* cross = nullptr;
    Object* Button = nullptr;
    Object* button2 = nullptr;
    AudioSource* collideraudio = nullptr;

    void onCollisionEnter(const Collision2D& c) override;
    void whitelayergetactive();
};

}  // namespace tc::minigames
