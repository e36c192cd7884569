/*
 * Plays the game's shared sounds through one service that outlives scene loads. Sounds take three
 * routes: one-shot clips go through playCue() to the audio source on the service's own object,
 * switched sources are enabled or disabled, and loops are started or stopped. Clips and sources
 * left unset are skipped, so callers need to check only that instance() is not null.
 */
#include "core/SoundManager.h"

#include "core/AppController.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc {

namespace {

void switchSource(AudioSource* source, bool on) {
    if (source) source->setEnabled(on);
}

// Starting is skipped while the source plays, so a caller may pass true again and again without
// restarting the sound. A null source falls through both branches.
void loop(AudioSource* source, bool enable) {
    if (enable && source) {
        if (!source->isPlaying()) source->play();
    } else if (source) {
        source->stop();
    }
}

}  // namespace

// Both awake() and instance() register through here, so the reference and the keep-across-loads
// mark are set together.
void SoundManager::registerInstance(SoundManager& s) {
    _instance = &s;
    s.world().keepAcrossLoads(&s.object());
}

SoundManager* SoundManager::instance() {
    // Nothing is created when the search fails, so callers must handle null. A service found
    // before its awake() is registered at once, and awake() then sees itself as the owner.
    if (!_instance.alive() && World::hasCurrent())
        if (auto* found = World::current().findObjectOfType<SoundManager>()) registerInstance(*found);
    return _instance.peek();
}

void SoundManager::awake() {
    if (!_instance.alive()) registerInstance(*this);
    else if (_instance.peek() != this) world().destroy(&object());
}

// GameManager::start() makes the same grant; whichever runs second finds the key and writes
// nothing.
void SoundManager::start() { grantFirstRunCoins(world().prefs()); }

void SoundManager::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the service that stays.
    if (_instance.peek() == this) _instance = nullptr;
}

void SoundManager::playCue(AudioClip* clip) {
    if (!clip) return;
    auto* own = object().get<AudioSource>();
    if (!own) {
        // The clip is known to be set here, so its path can name the cue that was not played.
        log::info("SoundManager: no audio source on \"" + object().name + "\" for " + clip->path);
        return;
    }
    own->playOneShot(clip);
}

void SoundManager::PlayButtonClickSound() { playCue(buttonClick); }
void SoundManager::PlayGridClickSound() { playCue(gridClick); }
void SoundManager::PlayPopUpCloseSound() { playCue(PopUpClose); }
void SoundManager::PlayItemPickedSound() { playCue(itemPick); }
void SoundManager::PlayItemPlacedSound() { playCue(itemPlaced); }
void SoundManager::PlaytrashSound() { playCue(trashSound); }
void SoundManager::PlaydripSound() { playCue(dripSound); }
void SoundManager::PlayExerciseSound() { playCue(exerciseSound); }
void SoundManager::PlayBabyCrySound() { playCue(babyCry); }
void SoundManager::PlayBabyLaughSound() { playCue(babyLaugh); }
void SoundManager::PlayBabySadSound() { playCue(babySad); }
void SoundManager::PlayCoinSoud() { playCue(coin); }
void SoundManager::PlayBoopSound() { playCue(boop); }
void SoundManager::PlayShampooSound() { playCue(shampoo); }
void SoundManager::PlayLevelCompleteSound() { playCue(levelComplete); }
void SoundManager::PlayBoxOpenSound() { playCue(boxOpen); }
void SoundManager::PlayChineseSound() { playCue(chinese); }
void SoundManager::PlayCowBoySound() { playCue(cowBoy); }
void SoundManager::PlayBellSound() { playCue(Bell); }
void SoundManager::PlayMagicSound() { playCue(Magic); }
void SoundManager::PlayPirateSound() { playCue(Pirate); }

void SoundManager::PlayMessageBoxSound() { switchSource(messageBox, true); }
void SoundManager::MessageBoxSoundStop() { switchSource(messageBox, false); }
void SoundManager::PlayECGSound() { switchSource(ECG, true); }
void SoundManager::ECGSoundStop() { switchSource(ECG, false); }
void SoundManager::PlayBMWSound() { switchSource(BMW, true); }

void SoundManager::PlayShowerLoop(bool enable) { loop(shower, enable); }
void SoundManager::PlaySoapLoop(bool enable) { loop(soap, enable); }
void SoundManager::PlayRubbingLoop(bool enable) { loop(rubbing, enable); }
void SoundManager::PlayTowelLoop(bool enable) { loop(towel, enable); }
void SoundManager::PlayWaterPouringLoop(bool enable) { loop(waterPouring, enable); }

void SoundManager::SetBackgroundMusicVolume(float value) {
    if (backgroundLoop) backgroundLoop->setVolume(value);
}
void SoundManager::SetBackgroundMusicPitch(float value) {
    if (backgroundLoop) backgroundLoop->setPitch(value);
}

}  // namespace tc
