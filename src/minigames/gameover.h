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
    TC_FIELD(Ref<Object>, whitelayer);
    TC_FIELD(Ref<Object>, Coin);
    TC_FIELD(Ref<Object>, CoinText);
    TC_FIELD(Ref<Object>, Text);
    TC_FIELD(Ref<Object>, restart);
    TC_FIELD(Ref<Object>, cross);
    TC_FIELD(Ref<Object>, Button);
    TC_FIELD(Ref<Object>, button2);
    TC_FIELD(Ref<AudioSource>, collideraudio);

    void onCollisionEnter(const Collision2D& c) override;
    TC_METHOD(whitelayergetactive)();
};

}  // namespace tc::minigames
