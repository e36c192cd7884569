/*
 * Runs an endless coroutine that waits by the round's progress, then spawns only if that round is
 * still playing.
 */
#include "minigames/roundSpawner.h"

#include "minigames/gameRound.h"

namespace tc::minigames {

// The references are read after each resume, so they must outlive the coroutine: pass fields, not
// temporaries. Intervals 2 and 1 at progress 0.5 give a wait of 1.5.
Sequence roundSpawner::spawnPaced(const float& startInterval, const float& endInterval) {
    for (;;) {
        Ref<gameRound> round = roundOf(object());  // held across the wait
        float p = round ? round->progress() : 0;
        co_await wait(startInterval + (endInterval - startInterval) * p);
        if (round && round->playing()) spawnOne();
    }
}

}  // namespace tc::minigames
