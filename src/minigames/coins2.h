#pragma once
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// A cloud-jump coin: taken by the baby, it flies to the coin bar and is gone a second later.
class coins2 : public Component {
public:
    TC_COMPONENT(coins2)
    TC_FIELD(float, step) = 0.1f;
    TC_FIELD(bool, coinCollide) = false;
    TC_FIELD(Ref<Object>, coinBar);
    TC_FIELD(Ref<AudioSource>, coinsound);

    static constexpr int kCoinValue = 1;
    static constexpr int kBonusExtra = 5;  // a "coinsbonus" pays 6 in all

    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    TC_METHOD(destroy)();

private:
    bool removalScheduled_ = false;
};

}  // namespace tc::minigames
