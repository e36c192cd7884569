#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Image;

// The juicer popup: ingredients in, lid on, power on, juice out, popup closed.
class makingJuice : public Component {
public:
    Object* strawberry = nullptr;
    Object* pineapple = nullptr;
    Object* mango = nullptr;
    Object* waterJug = nullptr;
    Object* lid = nullptr;
    Object* juicerlid = nullptr;
    Object* hand = nullptr;
    Object* powerbtn = nullptr;
    Object* powerbtnHand = nullptr;
    Object* ingridient = nullptr;
    Object* juice = nullptr;
    Object* water = nullptr;
    Object* popUp = nullptr;
    Object* juiceGlass = nullptr;
    Object* glass = nullptr;
    Image* image = nullptr;  // kept for the scene; not used

    void onLidClick();
    void onPowerbtnClick();

    void update() override;

    Sequence wait();
    Sequence wait1();
};

}  // namespace tc
