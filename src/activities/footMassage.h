#pragma once
#include <cstdint>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The foot massager: dragged over the foot, it counts the massage points it touches and moves
// the foot through three stages; after the third it closes the popup and unlocks the bowl.
class footMassage : public Component {
public:
    Ref<Object> f1;
    Ref<Object> f2;
    Ref<Object> f3;
    Ref<Object> pointer;
    Ref<Object> pointer1;
    Ref<Object> pointer2;
    Ref<Object> popUp;
    Ref<Object> footMassager;
    Vec3 StartPosition;
    Ref<Object> footMassagedone;
    Ref<Object> hand;
    Ref<Object> bowlUnlock;
    int32_t num = 0;

    void awake() override;
    bool handlesDrag() const override { return true; }
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onTriggerEnter(Collider2D& other) override;
    void onCollisionEnter(const Collision2D& c) override;

    Sequence wait();

private:
    void touched(const Object& other);
};

}  // namespace tc
