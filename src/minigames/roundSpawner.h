#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc::minigames {

// What the balloon and food-drop games share: something new every so often while their round is
// in play, the pause sliding from the start interval to the end one as the round goes on.
// The games keep their own intervals as fields; this base only holds the loop.
class roundSpawner : public Component {
protected:
    // Runs for the object's life; the intervals are read afresh before every pause.
    Sequence spawnPaced(const float& startInterval, const float& endInterval);
    virtual void spawnOne() = 0;
};

}  // namespace tc::minigames
