#pragma once
#include <vector>

#include "platform/binding.h"
#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

class Button;

// The way back from a screen, on the root of the "HomeButton" template: its house button calls
// `home`, which runs `onHome` (bound in the scene to what home means there: a level's
// uiManager.endlevel, the level picker's backToMenu). The phone's back key does the same, but an
// open dialog goes first: it presses the first of `closeFirst` that a finger could reach, and the
// house only when nothing covers it — so nothing happens under a loading screen or a mini-game.
class HomeButton : public Component {
public:
    TC_COMPONENT(HomeButton)
    TC_FIELD(std::vector<Binding>, onHome);
    TC_FIELD(std::vector<Ref<Button>>, closeFirst);  // close buttons of the screen's dialogs, innermost first

    void onEnable() override { justEnabled_ = true; }
    void update() override;

    TC_METHOD(home)();
    // What the back key does: presses the first reachable button. False if none could be reached.
    bool goBack();

private:
    // The back key that brought this screen back (leaving a mini-game) is not a second press.
    bool justEnabled_ = true;
};

}  // namespace tc
