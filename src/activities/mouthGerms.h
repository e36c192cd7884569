#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The mouth popup: four germs to tap; all crushed, the baby is happy.
class mouthGerms : public Component {
public:
    TC_COMPONENT(mouthGerms)
    TC_FIELD(Ref<Object>, germ1);
    TC_FIELD(Ref<Object>, germ2);
    TC_FIELD(Ref<Object>, germ3);
    TC_FIELD(Ref<Object>, germ4);
    TC_FIELD(Ref<Object>, crushgerm1);
    TC_FIELD(Ref<Object>, crushgerm2);
    TC_FIELD(Ref<Object>, crushgerm3);
    TC_FIELD(Ref<Object>, crushgerm4);
    TC_FIELD(Ref<Object>, popUp);
    TC_FIELD(Ref<Object>, happybaby);
    TC_FIELD(Ref<Object>, normalbaby);
    TC_FIELD(Ref<Object>, stethoscope);

    // The handler names run one behind the germ numbers: onClick crushes germ 1.
    TC_METHOD(onClick)();
    TC_METHOD(onClick1)();
    TC_METHOD(onClick2)();
    TC_METHOD(onClick3)();

    void update() override;

    Sequence wait();
};

}  // namespace tc
