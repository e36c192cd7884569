#pragma once
#include <vector>

#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Button;
class Slider;

// The level selection screen: locks the levels beyond "levelReached" and loads a chosen level in
// the background behind a loading bar.
class SelectionScript : public Component {
public:
    std::vector<Ref<Button>> levelButtons;  // element i − 1 is the button of level i
    Ref<Slider> LoadingBar;
    Ref<Object> loadingScreen;
    Ref<Object> padlock;  // template shown on each level button that is still locked

    void start() override;
    void loadlevel(int num);  // num: the level's build index
    void backToMenu();        // the screen's home button

private:
    Sequence loading(int buildIndex);
};

}  // namespace tc
