#include "core/AdvertisingFacade.h"
#include "core/AppController.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "game/register.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace tc {

void registerCoreTypes() {
    // Each type declares its own fields and methods beside its members.
    registerTypes<AppController, SoundManager, AdvertisingFacade, GameManager>();

    // Every button tap is answered through the sound service: the usual click when the button's
    // own handlers played nothing, the soft boop when it is locked.
    Button::quietClickCue = [] {
        if (auto* s = SoundManager::instance()) s->PlayButtonClickSound();
    };
    Button::findCue = [] {
        if (auto* s = SoundManager::instance()) s->PlayItemPlacedSound();
    };
    Button::lockedCue = [] {
        if (auto* s = SoundManager::instance()) s->PlayBoopSound();
    };
}

}  // namespace tc
