#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The school-time level: lunch box, school bag with books, uniform and shoes.
class schoolTime : public Component {
public:
    Ref<Object> bag;
    Ref<Object> uniform;
    Ref<Object> shoe;
    Ref<Object> babybtns;
    Ref<Object> baby;
    Ref<Object> lunchbox;
    Ref<Object> kitchenPopUp;
    Ref<Object> bagPopUp;
    Ref<Object> burgerPopUp;
    Ref<Object> burgerbtn;
    Ref<Object> openbag;
    Ref<Object> closebag;
    Ref<Object> pointer;
    Ref<Object> bookpointer;
    Ref<Object> closebagPointer;
    Ref<Object> b1;
    Ref<Object> b2;
    Ref<Object> b3;
    Ref<Object> next;

    void boxClick();
    void onClick();
    void burgerClick();
    void bagClick();
    void openbagbtn();
    void closebagbtn();
    void dressbtn();
    void shoebtn();
    // The bag popup's close button: with the books packed the dressing comes next; with the
    // books still out the bag comes back, so the child can return to it.
    void closebagpopup();

    void update() override;

    Sequence waitfornextbaby();
};

}  // namespace tc
