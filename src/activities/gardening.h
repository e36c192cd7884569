#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The gardening level: choose fruits or vegetables, pick a crop, and once the scissor work is
// done the baby seeds, waters and grows it.
class gardening : public Component {
public:
    TC_COMPONENT(gardening)
    TC_FIELDS(Ref<Object>, seedingbaby, toolbaby, happybaby, plant, seeds, vegetables, fruits,
              popUp, capsicum, carrot, turnip, guava, apple, grapes, shower, shower1, shower2,
              branch, branch1, scissorCapsicum, scissorCarrot, scissorTurnip, scissorguava,
              scissorapple, scissorgrapes, scissor1, scissor2, scissor3, scissor4, scissor5,
              scissor6);

    TC_METHODS(fruitsbtn, vegetablesbtn, capsicumbtn, carrotbtn, turnipbtn, guavabtn, applebtn,
               grapesbtn);

    void awake() override;
    void update() override;

    Sequence wait();

private:
    void chooseCrop(Object* crop, Object* other1, Object* other2, Object* scissor);
    bool seedingBabyPresent() const;
};

}  // namespace tc
