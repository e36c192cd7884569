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
    TC_FIELD(Ref<Object>, strawberry);
    TC_FIELD(Ref<Object>, pineapple);
    TC_FIELD(Ref<Object>, mango);
    TC_FIELD(Ref<Object>, waterJug);
    TC_FIELD(Ref<Object>, lid);
    TC_FIELD(Ref<Object>, juicerlid);
    TC_FIELD(Ref<Object>, hand);
    TC_FIELD(Ref<Object>, powerbtn);
    TC_FIELD(Ref<Object>, powerbtnHand);
    TC_FIELD(Ref<Object>, ingridient);
    TC_FIELD(Ref<Object>, juice);
    TC_FIELD(Ref<Object>, water);
    TC_FIELD(Ref<Object>, popUp);
    TC_FIELD(Ref<Object>, juiceGlass);
    TC_FIELD(Ref<Object>, glass);
    TC_FIELD(Ref<Image>, image);  // kept for the scene; not used

    TC_METHOD(onLidClick)();
    TC_METHOD(onPowerbtnClick)();

    void update() override;

    Sequence wait();
    Sequence wait1();
};

}  // namespace tc
