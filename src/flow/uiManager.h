#pragma once

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Text;

// The level-flow controller of a level scene: the buttons that leave the level, the coin label,
// the three-marker completion check, the exercise score and the panel buttons.
class uiManager : public Component {
public:
    TC_COMPONENT(uiManager)
    TC_FIELD(Ref<Object>, CoinsWinning);  // its first child holds one child per coin won
    TC_FIELD(Ref<Text>, cointext);
    TC_FIELD(Ref<Object>, bowlgrid);
    TC_FIELD(Ref<Object>, glassPopUp);
    TC_FIELD(Ref<Object>, footMassagerPopUp);
    TC_FIELD(Ref<Object>, bowldone);
    TC_FIELD(Ref<Object>, juicedone);
    TC_FIELD(Ref<Object>, footCreamdone);
    TC_FIELD(Ref<Object>, syrupMaker);
    TC_FIELD(Ref<Object>, spoon);
    TC_FIELD(Ref<Object>, oxygen);
    TC_FIELD(Ref<Object>, next);
    TC_FIELD(Ref<Object>, next1);
    TC_FIELD(Ref<Object>, left);
    TC_FIELD(Ref<Object>, right);
    TC_FIELD(Ref<Object>, leftlock);
    TC_FIELD(Ref<Object>, rightlock);
    TC_FIELD(Ref<Object>, gym1);
    TC_FIELD(Ref<Object>, gym2);
    TC_FIELD(Ref<Object>, baby1);
    TC_FIELD(Ref<Object>, baby2);
    TC_FIELD(Ref<Object>, babybtn);
    TC_FIELD(Ref<Object>, bowlbtn);
    TC_FIELD(int, leveltoUnlock) = 0;
    TC_FIELD(Ref<Text>, scoreText);
    TC_FIELD(int, score) = 0;

    void start() override;
    void update() override;

    TC_METHOD(Continue)();
    TC_METHOD(endlevel)();
    TC_METHOD(Replay)(int num);

    TC_METHOD(onBowlClick)();
    TC_METHOD(onGlassClick)();
    TC_METHOD(onfootMassagerClick)();
    TC_METHOD(onSpoonClick)();
    TC_METHOD(onClickleft)();
    TC_METHOD(onClickright)();
    TC_METHOD(onNextClick)();
    TC_METHOD(onbabybtnClick)();

    // The number of coins that Continue pays: the children of the reward display's first child.
    int reward() const;

private:
    Sequence completion();
};

}  // namespace tc
