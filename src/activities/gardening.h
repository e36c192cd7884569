#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The gardening level: choose fruits or vegetables, pick a crop, and once the scissor work is
// done the baby seeds, waters and grows it.
class gardening : public Component {
public:
    Object* seedingbaby = nullptr;
    Object* toolbaby = nullptr;
    Object* happybaby = nullptr;
    Object* plant = nullptr;
    Object* seeds = nullptr;
    Object* vegetables = nullptr;
    Object* fruits = nullptr;
    Object* popUp = nullptr;
    Object* capsicum = nullptr;
    Object* carrot = nullptr;
    Object* turnip = nullptr;
    Object* guava = nullptr;
    Object* apple = nullptr;
    Object* grapes = nullptr;
    Object* shower = nullptr;
    Object* shower1 = nullptr;
    Object* shower2 = nullptr;
    Object* branch = nullptr;
    Object* branch1 = nullptr;
    Object* scissorCapsicum = nullptr;
    Object* scissorCarrot = nullptr;
    Object* scissorTurnip = nullptr;
    Object* scissorguava = nullptr;
    Object* scissorapple = nullptr;
    Object* scissorgrapes = nullptr;
    Object* scissor1 = nullptr;
    Object* scissor2 = nullptr;
    Object* scissor3 = nullptr;
    Object* scissor4 = nullptr;
    Object* scissor5 = nullptr;
    Object* scissor6 = nullptr;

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
