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
    TC_FIELD(Ref<AudioSource>, backgroundLoop);
    TC_FIELD(Ref<AudioSource>, BMW);
    TC_FIELD(Ref<AudioSource>, soap);
    TC_FIELD(Ref<AudioSource>, rubbing);
    TC_FIELD(Ref<AudioSource>, shower);
    TC_FIELD(Ref<AudioSource>, towel);
    TC_FIELD(Ref<AudioSource>, waterPouring);
    TC_FIELD(Ref<AudioSource>, ECG);
    TC_FIELD(AudioClip*, buttonClick) = nullptr;
    TC_FIELD(AudioClip*, PopUpClose) = nullptr;
    TC_FIELD(AudioClip*, babyCry) = nullptr;
    TC_FIELD(AudioClip*, babyLaugh) = nullptr;
    TC_FIELD(AudioClip*, babySad) = nullptr;
    TC_FIELD(AudioClip*, coin) = nullptr;
    TC_FIELD(AudioClip*, shampoo) = nullptr;
    TC_FIELD(AudioClip*, exerciseSound) = nullptr;
    TC_FIELD(AudioClip*, gridClick) = nullptr;
    TC_FIELD(AudioClip*, itemPick) = nullptr;
    TC_FIELD(AudioClip*, itemPlaced) = nullptr;
    TC_FIELD(AudioClip*, trashSound) = nullptr;
    TC_FIELD(AudioClip*, dripSound) = nullptr;
    TC_FIELD(Ref<AudioSource>, messageBox);
    TC_FIELD(AudioClip*, levelComplete) = nullptr;
    TC_FIELD(AudioClip*, boxOpen) = nullptr;
    TC_FIELD(AudioClip*, chinese) = nullptr;
    TC_FIELD(AudioClip*, cowBoy) = nullptr;
    TC_FIELD(AudioClip*, Bell) = nullptr;
    TC_FIELD(AudioClip*, Magic) = nullptr;
    TC_FIELD(AudioClip*, Pirate) = nullptr;
    TC_FIELD(AudioClip*, boop) = nullptr;  // the soft answer to a wrong or locked tap
    TC_FIELD(bool, showDebugLogs) = false;

    static inline Ref<SoundManager> _instance;  // reads as null once the service is destroyed
    // The registered service; when none is, the loaded scene is searched for one (may be null).
    static SoundManager* instance();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // One-shot cues on the service's own source; an empty clip plays nothing.
    TC_METHOD(PlayButtonClickSound)();
    TC_METHOD(PlayGridClickSound)();
    TC_METHOD(PlayPopUpCloseSound)();
    TC_METHOD(PlayItemPickedSound)();
    TC_METHOD(PlayItemPlacedSound)();
    TC_METHOD(PlaytrashSound)();
    TC_METHOD(PlaydripSound)();
    TC_METHOD(PlayExerciseSound)();
    TC_METHOD(PlayBabyCrySound)();
    TC_METHOD(PlayBabyLaughSound)();
    TC_METHOD(PlayBabySadSound)();
    TC_METHOD(PlayCoinSoud)();
    TC_METHOD(PlayBoopSound)();
    TC_METHOD(PlayShampooSound)();
    TC_METHOD(PlayLevelCompleteSound)();
    TC_METHOD(PlayBoxOpenSound)();
    TC_METHOD(PlayChineseSound)();
    TC_METHOD(PlayCowBoySound)();
    TC_METHOD(PlayBellSound)();
    TC_METHOD(PlayMagicSound)();
    TC_METHOD(PlayPirateSound)();

    // Switched sources: enable or disable the source's component.
    TC_METHOD(PlayMessageBoxSound)();
    TC_METHOD(MessageBoxSoundStop)();
    TC_METHOD(PlayECGSound)();
    TC_METHOD(ECGSoundStop)();
    TC_METHOD(PlayBMWSound)();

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
