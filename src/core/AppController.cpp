/*
 * Converts lengths between the 720 x 1280 layout and the current screen, and hands out the first
 * coins.
 */
#include "core/AppController.h"

#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc {

namespace {
// Without a world (tools, early start-up) the reference screen stands in.
const Screen& screen() {
    static const Screen reference;
    return World::hasCurrent() ? World::current().screen() : reference;
}
float screenWidth() { return float(screen().width); }
float screenHeight() { return float(screen().height); }
}  // namespace

// On a screen 1080 wide, a layout width of 360 becomes 360 / 720 * 1080 = 540.
float AppController::getMWidth(float pWidth) { return pWidth * 100.0f / 720.0f / 100.0f * screenWidth(); }
float AppController::getMHeight(float pHeight) { return pHeight * 100.0f / 1280.0f / 100.0f * screenHeight(); }
// The inverse of getMWidth: 540 on that screen gives 360 again.
float AppController::getRWidth(float pWidth) { return pWidth * 100.0f / screenWidth() / 100.0f * 720.0f; }
float AppController::getRHeight(float pHeight) { return pHeight * 100.0f / screenHeight() / 100.0f * 1280.0f; }

void grantFirstRunCoins(Prefs& prefs) {
    // Tests for the key, not the amount, so a balance spent down to 0 is not topped up again.
    if (!prefs.hasKey(kCoinsKey)) prefs.setInt(kCoinsKey, kFirstRunCoins);
}

}  // namespace tc
