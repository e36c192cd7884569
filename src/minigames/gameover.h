#pragma once
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// On the car: a fall into a valley brings up the end screen 2 s later.
class gameover : public Component {
public:
    Ref<Object> whitelayer;
    Ref<Object> Coin;
    Ref<Object> CoinText;
    Ref<Object> Text;
    Ref<Object> restart;
    Ref<Object> cross;
    Ref<Object> Button;
    Ref<Object> button2;
    Ref<AudioSource> collideraudio;

    void onCollisionEnter(const Collision2D& c) override;
    void whitelayergetactive();
};

}  // namespace tc::minigames
