#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Image;

// The juicer popup: ingredients in, lid on, power on, juice out, popup closed.
class makingJuice : public Component {
public:
    Ref<Object> strawberry;
    Ref<Object> pineapple;
    Ref<Object> mango;
    Ref<Object> waterJug;
    Ref<Object> lid;
    Ref<Object> juicerlid;
    Ref<Object> hand;
    Ref<Object> powerbtn;
    Ref<Object> powerbtnHand;
    Ref<Object> ingridient;
    Ref<Object> juice;
    Ref<Object> water;
    Ref<Object> popUp;
    Ref<Object> juiceGlass;
    Ref<Object> glass;
    Ref<Image> image;  // kept for the scene; not used

    void onLidClick();
    void onPowerbtnClick();

    void update() override;

    Sequence wait();
    Sequence wait1();
};

}  // namespace tc
