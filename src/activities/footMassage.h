#pragma once
#include <cstdint>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The foot massager: dragged over the foot, it counts the massage points it touches and moves
// the foot through three stages; after the third it closes the popup and unlocks the bowl.
class footMassage : public Component {
public:
    TC_COMPONENT(footMassage)
    TC_FIELDS(Ref<Object>, f1, f2, f3, pointer, pointer1, pointer2, popUp, footMassager);
    TC_FIELD(Vec3, StartPosition);
    TC_FIELDS(Ref<Object>, footMassagedone, hand, bowlUnlock);
    TC_FIELD(int32_t, num) = 0;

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
