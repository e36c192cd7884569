#pragma once

#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Text;

// The level-flow controller of a level scene: the buttons that leave the level, the coin label,
// the three-marker completion check, the exercise score and the panel buttons.
class uiManager : public Component {
public:
    Ref<Object> CoinsWinning;  // its first child holds one child per coin won
    Ref<Text> cointext;
    Ref<Object> bowlgrid;
    Ref<Object> glassPopUp;
    Ref<Object> footMassagerPopUp;
    Ref<Object> bowldone;
    Ref<Object> juicedone;
    Ref<Object> footCreamdone;
    Ref<Object> syrupMaker;
    Ref<Object> spoon;
    Ref<Object> oxygen;
    Ref<Object> next;
    Ref<Object> next1;
    Ref<Object> left;
    Ref<Object> right;
    Ref<Object> leftlock;
    Ref<Object> rightlock;
    Ref<Object> gym1;
    Ref<Object> gym2;
    Ref<Object> baby1;
    Ref<Object> baby2;
    Ref<Object> babybtn;
    Ref<Object> bowlbtn;
    int leveltoUnlock = 0;
    Ref<Text> scoreText;
    int score = 0;

    void start() override;
    void update() override;

    void Continue();
    void endlevel();
    void Replay(int num);

    void onBowlClick();
    void onGlassClick();
    void onfootMassagerClick();
    void onSpoonClick();
    void onClickleft();
    void onClickright();
    void onNextClick();
    void onbabybtnClick();

    // The number of coins that Continue pays: the children of the reward display's first child.
    int reward() const;

private:
    Sequence completion();
};

}  // namespace tc
