#pragma once
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

// The one owner of the game's shared audio. The first copy created in a run registers itself and
// survives scene loads; later copies destroy themselves.
class SoundManager : public Component {
public:
    TC_COMPONENT(SoundManager)
    TC_FIELD(bool, isTesting) = false;
    TC_FIELDS(Ref<AudioSource>, backgroundLoop, BMW, soap, rubbing, shower, towel, waterPouring,
              ECG);
    TC_FIELDS(AudioClip*, buttonClick, PopUpClose, babyCry, babyLaugh, babySad, coin, shampoo,
              exerciseSound, gridClick, itemPick, itemPlaced, trashSound, dripSound);
    TC_FIELD(Ref<AudioSource>, messageBox);
    TC_FIELDS(AudioClip*, levelComplete, boxOpen, chinese, cowBoy, Bell, Magic, Pirate);
    TC_FIELD(AudioClip*, boop) = nullptr;  // the soft answer to a wrong or locked tap
    TC_FIELD(bool, showDebugLogs) = false;

    static inline Ref<SoundManager> _instance;  // reads as null once the service is destroyed
    // The registered service; when none is, the loaded scene is searched for one (may be null).
    static SoundManager* instance();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // One-shot cues on the service's own source; an empty clip plays nothing.
    TC_METHODS(PlayButtonClickSound, PlayGridClickSound, PlayPopUpCloseSound, PlayItemPickedSound,
               PlayItemPlacedSound, PlaytrashSound, PlaydripSound, PlayExerciseSound,
               PlayBabyCrySound, PlayBabyLaughSound, PlayBabySadSound, PlayCoinSoud, PlayBoopSound,
               PlayShampooSound, PlayLevelCompleteSound, PlayBoxOpenSound, PlayChineseSound,
               PlayCowBoySound, PlayBellSound, PlayMagicSound, PlayPirateSound);

    // Switched sources: enable or disable the source's component.
    TC_METHODS(PlayMessageBoxSound, MessageBoxSoundStop, PlayECGSound, ECGSoundStop, PlayBMWSound);

    // Loops: true starts the source unless it already plays; anything else stops it.
    TC_METHOD(PlayShowerLoop)(bool enable);
    TC_METHOD(PlaySoapLoop)(bool enable);
    TC_METHOD(PlayRubbingLoop)(bool enable);
    TC_METHOD(PlayTowelLoop)(bool enable);
    TC_METHOD(PlayWaterPouringLoop)(bool enable);

    TC_METHOD(SetBackgroundMusicVolume)(float value);
    TC_METHOD(SetBackgroundMusicPitch)(float value);

private:
    static void registerInstance(SoundManager& s);
    void playCue(AudioClip* clip);
};

}  // namespace tc
