#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The mouth popup: four germs to tap; all crushed, the baby is happy.
class mouthGerms : public Component {
public:
    Ref<Object> germ1;
    Ref<Object> germ2;
    Ref<Object> germ3;
    Ref<Object> germ4;
    Ref<Object> crushgerm1;
    Ref<Object> crushgerm2;
    Ref<Object> crushgerm3;
    Ref<Object> crushgerm4;
    Ref<Object> popUp;
    Ref<Object> happybaby;
    Ref<Object> normalbaby;
    Ref<Object> stethoscope;

    // The handler names run one behind the germ numbers: onClick crushes germ 1.
    void onClick();
    void onClick1();
    void onClick2();
    void onClick3();

    void update() override;

    Sequence wait();
};

}  // namespace tc
