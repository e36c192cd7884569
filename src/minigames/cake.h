#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc::minigames {

// The cake-stand spawner: a new stand every 3 s, half a unit higher and drawn in front of the last.
// It also owns leaving and restarting the cake-stand jump.
class cake : public Component {
public:
    TC_COMPONENT(cake)
    TC_FIELDS(Ref<Object>, cakeprefub, folder);
    static inline Ref<Object> temp;  // the newest stand; its animator stops at a landing
    TC_FIELD(float, CakeYAxix) = 2;
    TC_FIELD(bool, game) = false;
    TC_FIELD(int, order) = 2;

    void start() override;
    void update() override;
    void onDestroy() override;
    TC_METHODS(home, reply);

private:
    Sequence spawnStands();
    void spawnStand();
    bool finished_ = false;  // left or restarted: the run's coins are banked once
};

}  // namespace tc::minigames
