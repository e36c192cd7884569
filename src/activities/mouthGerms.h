#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The mouth popup: four germs to tap; all crushed, the baby is happy.
class mouthGerms : public Component {
public:
    Object* germ1 = nullptr;
    Object* germ2 = nullptr;
    Object* germ3 = nullptr;
    Object* germ4 = nullptr;
    Object* crushgerm1 = nullptr;
    Object* crushgerm2 = nullptr;
    Object* crushgerm3 = nullptr;
    Object* crushgerm4 = nullptr;
    Object* popUp = nullptr;
    Object* happybaby = nullptr;
    Object* normalbaby = nullptr;
    Object* stethoscope = nullptr;

    // The handler names run one behind the germ numbers: onClick crushes germ 1.
    void onClick();
    void onClick1();
    void onClick2();
    void onClick3();

    void update() override;

    Sequence wait();
};

}  // namespace tc
