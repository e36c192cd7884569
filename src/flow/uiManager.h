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
    TC_FIELDS(Ref<Object>, bowlgrid, glassPopUp, footMassagerPopUp, bowldone, juicedone,
              footCreamdone, syrupMaker, spoon, oxygen, next, next1, left, right, leftlock,
              rightlock, gym1, gym2, baby1, baby2, babybtn, bowlbtn);
    TC_FIELD(int, leveltoUnlock) = 0;
    TC_FIELD(Ref<Text>, scoreText);
    TC_FIELD(int, score) = 0;

    void start() override;
    void update() override;

    TC_METHODS(Continue, endlevel);
    TC_METHOD(Replay)(int num);

    TC_METHODS(onBowlClick, onGlassClick, onfootMassagerClick, onSpoonClick, onClickleft,
               onClickright, onNextClick, onbabybtnClick);

    // The number of coins that Continue pays: the children of the reward display's first child.
    int reward() const;

private:
    Sequence completion();
};

}  // namespace tc
