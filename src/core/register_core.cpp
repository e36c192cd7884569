#include "core/AppController.h"
#include "core/SoundManager.h"
#include "game/register.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace tc {

void registerCoreTypes() {
    // The app state is class-wide; on a scene object it has nothing to set.
    registerType<AppController>("AppController", [](auto&) {});

    registerType<SoundManager>("SoundManager", [](auto& t) {
        using S = SoundManager;
        t.field("isTesting", &S::isTesting)
            .field("backgroundLoop", &S::backgroundLoop)
            .field("BMW", &S::BMW)
            .field("soap", &S::soap)
            .field("rubbing", &S::rubbing)
            .field("shower", &S::shower)
            .field("towel", &S::towel)
            .field("waterPouring", &S::waterPouring)
            .field("ECG", &S::ECG)
            .field("buttonClick", &S::buttonClick)
            .field("PopUpClose", &S::PopUpClose)
            .field("babyCry", &S::babyCry)
            .field("babyLaugh", &S::babyLaugh)
            .field("babySad", &S::babySad)
            .field("coin", &S::coin)
            .field("shampoo", &S::shampoo)
            .field("exerciseSound", &S::exerciseSound)
            .field("gridClick", &S::gridClick)
            .field("itemPick", &S::itemPick)
            .field("itemPlaced", &S::itemPlaced)
            .field("trashSound", &S::trashSound)
            .field("dripSound", &S::dripSound)
            .field("messageBox", &S::messageBox)
            .field("levelComplete", &S::levelComplete)
            .field("boxOpen", &S::boxOpen)
            .field("chinese", &S::chinese)
            .field("cowBoy", &S::cowBoy)
            .field("Bell", &S::Bell)
            .field("Magic", &S::Magic)
            .field("Pirate", &S::Pirate)
            .field("boop", &S::boop)
            .field("showDebugLogs", &S::showDebugLogs);
        t.method("PlayButtonClickSound", &S::PlayButtonClickSound)
            .method("PlayGridClickSound", &S::PlayGridClickSound)
            .method("PlayPopUpCloseSound", &S::PlayPopUpCloseSound)
            .method("PlayItemPickedSound", &S::PlayItemPickedSound)
            .method("PlayItemPlacedSound", &S::PlayItemPlacedSound)
            .method("PlaytrashSound", &S::PlaytrashSound)
            .method("PlaydripSound", &S::PlaydripSound)
            .method("PlayExerciseSound", &S::PlayExerciseSound)
            .method("PlayBabyCrySound", &S::PlayBabyCrySound)
            .method("PlayBabyLaughSound", &S::PlayBabyLaughSound)
            .method("PlayBabySadSound", &S::PlayBabySadSound)
            .method("PlayCoinSoud", &S::PlayCoinSoud)
            .method("PlayBoopSound", &S::PlayBoopSound)
            .method("PlayShampooSound", &S::PlayShampooSound)
            .method("PlayLevelCompleteSound", &S::PlayLevelCompleteSound)
            .method("PlayBoxOpenSound", &S::PlayBoxOpenSound)
            .method("PlayChineseSound", &S::PlayChineseSound)
            .method("PlayCowBoySound", &S::PlayCowBoySound)
            .method("PlayBellSound", &S::PlayBellSound)
            .method("PlayMagicSound", &S::PlayMagicSound)
            .method("PlayPirateSound", &S::PlayPirateSound)
            .method("PlayMessageBoxSound", &S::PlayMessageBoxSound)
            .method("MessageBoxSoundStop", &S::MessageBoxSoundStop)
            .method("PlayECGSound", &S::PlayECGSound)
            .method("ECGSoundStop", &S::ECGSoundStop)
            .method("PlayBMWSound", &S::PlayBMWSound)
            .method("PlayShowerLoop", &S::PlayShowerLoop)
            .method("PlaySoapLoop", &S::PlaySoapLoop)
            .method("PlayRubbingLoop", &S::PlayRubbingLoop)
            .method("PlayTowelLoop", &S::PlayTowelLoop)
            .method("PlayWaterPouringLoop", &S::PlayWaterPouringLoop)
            .method("SetBackgroundMusicVolume", &S::SetBackgroundMusicVolume)
            .method("SetBackgroundMusicPitch", &S::SetBackgroundMusicPitch);
    });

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
