#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Button;
class Slider;

// The level selection screen: locks the levels beyond "levelReached" and loads a chosen level in
// the background behind a loading bar.
class SelectionScript : public Component {
public:
    TC_COMPONENT(SelectionScript)
    TC_FIELD(std::vector<Ref<Button>>, levelButtons);  // element i − 1 is the button of level i
    TC_FIELD(Ref<Slider>, LoadingBar);
    TC_FIELD(Ref<Object>, loadingScreen);
    TC_FIELD(Ref<Object>, padlock);  // template shown on each level button that is still locked

    void start() override;
    TC_METHOD(loadlevel)(int num);  // num: the level's build index
    TC_METHOD(backToMenu)();        // the screen's home button

private:
    Sequence loading(int buildIndex);
};

}  // namespace tc
