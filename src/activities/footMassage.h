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
    Object* f1 = nullptr;
    Object* f2 = nullptr;
    Object* f3 = nullptr;
    Object* pointer = nullptr;
    Object* pointer1 = nullptr;
    Object* pointer2 = nullptr;
    Object* popUp = nullptr;
    Object* footMassager = nullptr;
    Vec3 StartPosition;
    Object* footMassagedone = nullptr;
    Object* hand = nullptr;
    Object* bowlUnlock = nullptr;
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
