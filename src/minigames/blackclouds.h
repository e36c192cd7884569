#pragma once
#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// A crumbling cloud: the baby's landing starts its animation and it is gone a second later.
class blackclouds : public Component {
public:
    void start() override;
    void onCollisionEnter(const Collision2D& c) override;
    void clouddeactive();
};

}  // namespace tc::minigames
