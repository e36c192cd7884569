#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// A crumbling cloud: the baby's landing starts its animation and it is gone a second later.
class blackclouds : public Component {
public:
    TC_COMPONENT(blackclouds)
    void start() override;
    void onCollisionEnter(const Collision2D& c) override;
    TC_METHOD(clouddeactive)();
};

}  // namespace tc::minigames
