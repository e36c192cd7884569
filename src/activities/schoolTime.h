#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The school-time level: lunch box, school bag with books, uniform and shoes.
class schoolTime : public Component {
public:
    TC_COMPONENT(schoolTime)
    TC_FIELD(Ref<Object>, bag);
    TC_FIELD(Ref<Object>, uniform);
    TC_FIELD(Ref<Object>, shoe);
    TC_FIELD(Ref<Object>, babybtns);
    TC_FIELD(Ref<Object>, baby);
    TC_FIELD(Ref<Object>, lunchbox);
    TC_FIELD(Ref<Object>, kitchenPopUp);
    TC_FIELD(Ref<Object>, bagPopUp);
    TC_FIELD(Ref<Object>, burgerPopUp);
    TC_FIELD(Ref<Object>, burgerbtn);
    TC_FIELD(Ref<Object>, openbag);
    TC_FIELD(Ref<Object>, closebag);
    TC_FIELD(Ref<Object>, pointer);
    TC_FIELD(Ref<Object>, bookpointer);
    TC_FIELD(Ref<Object>, closebagPointer);
    TC_FIELD(Ref<Object>, b1);
    TC_FIELD(Ref<Object>, b2);
    TC_FIELD(Ref<Object>, b3);
    TC_FIELD(Ref<Object>, next);

    TC_METHOD(boxClick)();
    TC_METHOD(onClick)();
    TC_METHOD(burgerClick)();
    TC_METHOD(bagClick)();
    TC_METHOD(openbagbtn)();
    TC_METHOD(closebagbtn)();
    TC_METHOD(dressbtn)();
    TC_METHOD(shoebtn)();
    // The bag popup's close button: with the books packed the dressing comes next; with the
    // books still out the bag comes back, so the child can return to it.
    TC_METHOD(closebagpopup)();

    void update() override;

    Sequence waitfornextbaby();
};

}  // namespace tc
