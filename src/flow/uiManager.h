#pragma once

#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Text;

// The level-flow controller of a level scene: the buttons that leave the level, the coin label,
// the three-marker completion check, the exercise score and the panel buttons.
class uiManager : public Component {
public:
    Object* CoinsWinning = nullptr;  // its first child holds one child per coin won
    Text* cointext = nullptr;
    Object* bowlgrid = nullptr;
    Object* glassPopUp = nullptr;
    Object* footMassagerPopUp = nullptr;
    Object* bowldone = nullptr;
    Object* juicedone = nullptr;
    Object* footCreamdone = nullptr;
    Object* syrupMaker = nullptr;
    Object* spoon = nullptr;
    Object* oxygen = nullptr;
    Object* next = nullptr;
    Object* next1 = nullptr;
    Object* left = nullptr;
    Object* right = nullptr;
    Object* leftlock = nullptr;
    Object* rightlock = nullptr;
    Object* gym1 = nullptr;
    Object* gym2 = nullptr;
    Object* baby1 = nullptr;
    Object* baby2 = nullptr;
    Object* babybtn = nullptr;
    Object* bowlbtn = nullptr;
    int leveltoUnlock = 0;
    Text* scoreText = nullptr;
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
