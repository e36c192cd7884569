#pragma once
#include "platform/audio.h"
#include "platform/object.h"

namespace tc {

// The one owner of the game's shared audio. The first copy created in a run registers itself and
// survives scene loads; later copies destroy themselves.
class SoundManager : public Component {
public:
    bool isTesting = false;
    Ref<AudioSource> backgroundLoop;
    Ref<AudioSource> BMW;
    Ref<AudioSource> soap;
    Ref<AudioSource> rubbing;
    Ref<AudioSource> shower;
    Ref<AudioSource> towel;
    Ref<AudioSource> waterPouring;
    Ref<AudioSource> ECG;
    AudioClip* buttonClick = nullptr;
    AudioClip* PopUpClose = nullptr;
    AudioClip* babyCry = nullptr;
    AudioClip* babyLaugh = nullptr;
    AudioClip* babySad = nullptr;
    AudioClip* coin = nullptr;
    AudioClip* shampoo = nullptr;
    AudioClip* exerciseSound = nullptr;
    AudioClip* gridClick = nullptr;
    AudioClip* itemPick = nullptr;
    AudioClip* itemPlaced = nullptr;
    AudioClip* trashSound = nullptr;
    AudioClip* dripSound = nullptr;
    Ref<AudioSource> messageBox;
    AudioClip* levelComplete = nullptr;
    AudioClip* boxOpen = nullptr;
    AudioClip* chinese = nullptr;
    AudioClip* cowBoy = nullptr;
    AudioClip* Bell = nullptr;
    AudioClip* Magic = nullptr;
    AudioClip* Pirate = nullptr;
    AudioClip* boop = nullptr;  // the soft answer to a wrong or locked tap
    bool showDebugLogs = false;

    static inline Ref<SoundManager> _instance;  // reads as null once the service is destroyed
    // The registered service; when none is, the loaded scene is searched for one (may be null).
    static SoundManager* instance();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // One-shot cues on the service's own source; an empty clip plays nothing.
    void PlayButtonClickSound();
    void PlayGridClickSound();
    void PlayPopUpCloseSound();
    void PlayItemPickedSound();
    void PlayItemPlacedSound();
    void PlaytrashSound();
    void PlaydripSound();
    void PlayExerciseSound();
    void PlayBabyCrySound();
    void PlayBabyLaughSound();
    void PlayBabySadSound();
    void PlayCoinSoud();
    void PlayBoopSound();
    void PlayShampooSound();
    void PlayLevelCompleteSound();
    void PlayBoxOpenSound();
    void PlayChineseSound();
    void PlayCowBoySound();
    void PlayBellSound();
    void PlayMagicSound();
    void PlayPirateSound();

    // Switched sources: enable or disable the source's component.
    void PlayMessageBoxSound();
    void MessageBoxSoundStop();
    void PlayECGSound();
    void ECGSoundStop();
    void PlayBMWSound();

    // Loops: true starts the source unless it already plays; anything else stops it.
    void PlayShowerLoop(bool enable);
    void PlaySoapLoop(bool enable);
    void PlayRubbingLoop(bool enable);
    void PlayTowelLoop(bool enable);
    void PlayWaterPouringLoop(bool enable);

    void SetBackgroundMusicVolume(float value);
    void SetBackgroundMusicPitch(float value);

private:
    static void registerInstance(SoundManager& s);
    void playCue(AudioClip* clip);
};

}  // namespace tc
