#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Image;

// The juicer popup: ingredients in, lid on, power on, juice out, popup closed.
class makingJuice : public Component {
public:
    TC_COMPONENT(makingJuice)
    TC_FIELDS(Ref<Object>, strawberry, pineapple, mango, waterJug, lid, juicerlid, hand, powerbtn,
              powerbtnHand, ingridient, juice, water, popUp, juiceGlass, glass);
    TC_FIELD(Ref<Image>, image);  // kept for the scene; not used

    TC_METHODS(onLidClick, onPowerbtnClick);

    void update() override;

    Sequence wait();
    Sequence wait1();
};

}  // namespace tc
