#pragma once
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace tc::minigames {

// What the jump games' views share: a time limit counted down on a label, and a smooth follow.
// The views keep their own fields; this base only holds the steps.
class countdownView : public Component {
protected:
    // Counts `count` down from `from` to 0, one count every `step` seconds, showing each on `timer`.
    Sequence countDown(float& count, float from, double step, const Ref<Text>& timer);
    // Where the view heads this frame: `smoothSpeed` of the way to the target plus `offset`.
    Vec3 followStep(const Object& target, Vec3 offset, float smoothSpeed) const;
};

}  // namespace tc::minigames
