#pragma once
#include <string>

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/sequence.h"

namespace tc {

struct AudioClip;
class AudioSource;

// Speaks the label on its object: a clip of the label's words, made offline by scripts/make-voices
// and named after them (voiceClipPath). It speaks when the label appears and again when a finger
// taps the label, so a child who cannot read hears every caption and task. One voice at a time:
// a label that appears waits for the voice before it to finish; a tap cuts in.
class voice : public Component {
public:
    TC_COMPONENT(voice)
    TC_FIELD(AudioClip*, clip) = nullptr;  // left empty: the clip named after the label's words
    TC_FIELD(float, delay) = 0.4f;         // after the label appears, so the panel is there first
    TC_FIELD(bool, onShow) = true;         // speak when the label appears, not only when tapped

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // A label on a button leaves the tap to the button.
    bool handlesPointer() const override;
    void onPointerUp(const PointerEvent& e) override;

    // Speaks now (bindable, for a button that repeats an instruction).
    TC_METHOD(Say)();
    // The words, as the label held them when the voice was created.
    const std::string& words() const { return words_; }

private:
    Sequence later();
    std::string words_;
    static inline Ref<AudioSource> speaking_;
};

// "sounds/voice/tap-the-germs-away-1f2e3d4c.ogg": readable words plus a hash of the exact text, so
// a changed label needs a new clip and identical labels share one.
std::string voiceClipPath(const std::string& text);

}  // namespace tc
