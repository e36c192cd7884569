#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The school-time level: lunch box, school bag with books, uniform and shoes.
class schoolTime : public Component {
public:
    TC_COMPONENT(schoolTime)
    TC_FIELDS(Ref<Object>, bag, uniform, shoe, babybtns, baby, lunchbox, kitchenPopUp, bagPopUp,
              burgerPopUp, burgerbtn, openbag, closebag, pointer, bookpointer, closebagPointer, b1,
              b2, b3, next);

    TC_METHODS(boxClick, onClick, burgerClick, bagClick, openbagbtn, closebagbtn, dressbtn,
               shoebtn);
    // The bag popup's close button: with the books packed the dressing comes next; with the
    // books still out the bag comes back, so the child can return to it.
    TC_METHOD(closebagpopup)();

    void update() override;

    Sequence waitfornextbaby();
};

}  // namespace tc
