#pragma once
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// On the car: a fall into a valley brings up the end screen 2 s later.
class gameover : public Component {
public:
    TC_COMPONENT(gameover)
    TC_FIELDS(Ref<Object>, whitelayer, Coin, CoinText, Text, restart, cross, Button, button2);
    TC_FIELD(Ref<AudioSource>, collideraudio);

    void onCollisionEnter(const Collision2D& c) override;
    TC_METHOD(whitelayergetactive)();
};

}  // namespace tc::minigames
