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
    TC_FIELD(Ref<Object>, f1);
    TC_FIELD(Ref<Object>, f2);
    TC_FIELD(Ref<Object>, f3);
    TC_FIELD(Ref<Object>, pointer);
    TC_FIELD(Ref<Object>, pointer1);
    TC_FIELD(Ref<Object>, pointer2);
    TC_FIELD(Ref<Object>, popUp);
    TC_FIELD(Ref<Object>, footMassager);
    TC_FIELD(Vec3, StartPosition);
    TC_FIELD(Ref<Object>, footMassagedone);
    TC_FIELD(Ref<Object>, hand);
    TC_FIELD(Ref<Object>, bowlUnlock);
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
