#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The gardening level: choose fruits or vegetables, pick a crop, and once the scissor work is
// done the baby seeds, waters and grows it.
class gardening : public Component {
public:
    Ref<Object> seedingbaby;
    Ref<Object> toolbaby;
    Ref<Object> happybaby;
    Ref<Object> plant;
    Ref<Object> seeds;
    Ref<Object> vegetables;
    Ref<Object> fruits;
    Ref<Object> popUp;
    Ref<Object> capsicum;
    Ref<Object> carrot;
    Ref<Object> turnip;
    Ref<Object> guava;
    Ref<Object> apple;
    Ref<Object> grapes;
    Ref<Object> shower;
    Ref<Object> shower1;
    Ref<Object> shower2;
    Ref<Object> branch;
    Ref<Object> branch1;
    Ref<Object> scissorCapsicum;
    Ref<Object> scissorCarrot;
    Ref<Object> scissorTurnip;
    Ref<Object> scissorguava;
    Ref<Object> scissorapple;
    Ref<Object> scissorgrapes;
    Ref<Object> scissor1;
    Ref<Object> scissor2;
    Ref<Object> scissor3;
    Ref<Object> scissor4;
    Ref<Object> scissor5;
    Ref<Object> scissor6;

    void fruitsbtn();
    void vegetablesbtn();
    void capsicumbtn();
    void carrotbtn();
    void turnipbtn();
    void guavabtn();
    void applebtn();
    void grapesbtn();

    void awake() override;
    void update() override;

    Sequence wait();

private:
    void chooseCrop(Object* crop, Object* other1, Object* other2, Object* scissor);
    bool seedingBabyPresent() const;
};

}  // namespace tc
