#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The school-time level: lunch box, school bag with books, uniform and shoes.
class schoolTime : public Component {
public:
    Object* bag = nullptr;
    Object* uniform = nullptr;
    Object* shoe = nullptr;
    Object* babybtns = nullptr;
    Object* baby = nullptr;
    Object* lunchbox = nullptr;
    Object* kitchenPopUp = nullptr;
    Object* bagPopUp = nullptr;
    Object* burgerPopUp = nullptr;
    Object* burgerbtn = nullptr;
    Object* openbag = nullptr;
    Object* closebag = nullptr;
    Object* pointer = nullptr;
    Object* bookpointer = nullptr;
    Object* closebagPointer = nullptr;
    Object* b1 = nullptr;
    Object* b2 = nullptr;
    Object* b3 = nullptr;
    Object* next = nullptr;

    void boxClick();
    void onClick();
    void burgerClick();
    void bagClick();
    void openbagbtn();
    void closebagbtn();
    void dressbtn();
    void shoebtn();

    void update() override;

    Sequence waitfornextbaby();
};

}  // namespace tc
