#pragma once
#include "platform/fields.h"
#include "platform/object.h"

namespace tc::minigames {

// Brings the game's opening picture (the hand showing the gesture) back when the player has done
// nothing for `idleSeconds` of play, so a child who stopped knows again what to do. It sits on
// the HUD next to the picture. A finger down or a key held hides a picture it brought back; it
// never shows while the opening one still plays or while the end panel is up (game time stands
// still there too).
class introAgain : public Component {
public:
    TC_COMPONENT(introAgain)
    TC_FIELD(Ref<Object>, intro);     // the opening picture: its Animator plays from the start when shown
    TC_FIELD(Ref<Object>, endPanel);  // nothing is shown over it
    TC_FIELD(float, idleSeconds) = 4;

    void update() override;

private:
    float idle_ = 0;
    bool shownAgain_ = false;
};

}  // namespace tc::minigames
