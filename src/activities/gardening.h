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
    TC_FIELD(Ref<Object>, seedingbaby);
    TC_FIELD(Ref<Object>, toolbaby);
    TC_FIELD(Ref<Object>, happybaby);
    TC_FIELD(Ref<Object>, plant);
    TC_FIELD(Ref<Object>, seeds);
    TC_FIELD(Ref<Object>, vegetables);
    TC_FIELD(Ref<Object>, fruits);
    TC_FIELD(Ref<Object>, popUp);
    TC_FIELD(Ref<Object>, capsicum);
    TC_FIELD(Ref<Object>, carrot);
    TC_FIELD(Ref<Object>, turnip);
    TC_FIELD(Ref<Object>, guava);
    TC_FIELD(Ref<Object>, apple);
    TC_FIELD(Ref<Object>, grapes);
    TC_FIELD(Ref<Object>, shower);
    TC_FIELD(Ref<Object>, shower1);
    TC_FIELD(Ref<Object>, shower2);
    TC_FIELD(Ref<Object>, branch);
    TC_FIELD(Ref<Object>, branch1);
    TC_FIELD(Ref<Object>, scissorCapsicum);
    TC_FIELD(Ref<Object>, scissorCarrot);
    TC_FIELD(Ref<Object>, scissorTurnip);
    TC_FIELD(Ref<Object>, scissorguava);
    TC_FIELD(Ref<Object>, scissorapple);
    TC_FIELD(Ref<Object>, scissorgrapes);
    TC_FIELD(Ref<Object>, scissor1);
    TC_FIELD(Ref<Object>, scissor2);
    TC_FIELD(Ref<Object>, scissor3);
    TC_FIELD(Ref<Object>, scissor4);
    TC_FIELD(Ref<Object>, scissor5);
    TC_FIELD(Ref<Object>, scissor6);

    TC_METHOD(fruitsbtn)();
    TC_METHOD(vegetablesbtn)();
    TC_METHOD(capsicumbtn)();
    TC_METHOD(carrotbtn)();
    TC_METHOD(turnipbtn)();
    TC_METHOD(guavabtn)();
    TC_METHOD(applebtn)();
    TC_METHOD(grapesbtn)();

    void awake() override;
    void update() override;

    Sequence wait();

private:
    void chooseCrop(Object* crop, Object* other1, Object* other2, Object* scissor);
    bool seedingBabyPresent() const;
};

}  // namespace tc
