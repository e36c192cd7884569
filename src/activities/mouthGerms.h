#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The mouth popup: four germs to tap; all crushed, the baby is happy.
class mouthGerms : public Component {
public:
    TC_COMPONENT(mouthGerms)
    TC_FIELDS(Ref<Object>, germ1, germ2, germ3, germ4, crushgerm1, crushgerm2, crushgerm3,
              crushgerm4, popUp, happybaby, normalbaby, stethoscope);

    // The handler names run one behind the germ numbers: onClick crushes germ 1.
    TC_METHODS(onClick, onClick1, onClick2, onClick3);

    void update() override;

    Sequence wait();
};

}  // namespace tc
