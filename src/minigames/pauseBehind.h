#pragma once
#include "platform/fields.h"
#include "platform/object.h"

namespace tc::minigames {

// On a mini-game's end panel: while the panel shows, game time stands still, so nothing runs on
// behind it (no clock, no falling, no spawning). The panel's buttons still work; leaving or
// restarting takes the panel away and time runs again.
class pauseBehind : public Component {
public:
    TC_COMPONENT(pauseBehind)
    void onEnable() override;
    void onDisable() override;

private:
    bool pausing_ = false;
};

}  // namespace tc::minigames
