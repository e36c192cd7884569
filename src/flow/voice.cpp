/*
 * Maps label text to a clip path and plays that clip through the object's AudioSource. awake
 * settles the words and the clip, onEnable starts the delayed wait in later, and a tap goes
 * straight to Say. All instances share speaking_, the source that last started, which is how one
 * label waits for another or cuts it off.
 */
#include "flow/voice.h"

#include <cstdint>
#include <cstdio>

#include "flow/caption.h"
#include "platform/audio.h"
#include "platform/content/content.h"
#include "platform/ui.h"

namespace tc {

std::string voiceClipPath(const std::string& text) {
    uint32_t h = 2166136261u;  // FNV-1a, the same in scripts/make-voices
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    std::string words;
    for (unsigned char c : text) {
        // A run of other characters becomes one dash and none leads, so "Tap me!" gives "tap-me-",
        // trimmed below to "tap-me".
        bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a'), keep = true;
        if (keep) words += char(c);
        else if (!words.empty() && words.back() != '-') words += '-';
        if (words.size() >= 40) break;
    }
    while (!words.empty() && words.back() == '-') words.pop_back();
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", h);
    return "sounds/voice/" + (words.empty() ? std::string() : words + "-") + hash + ".ogg";
}

void voice::awake() {
    // Taken before a caption on the same object empties its label to type it.
    if (const Text* t = object().get<Text>()) words_ = t->text;
    if (!clip && !words_.empty()) clip = sharedClip(voiceClipPath(words_), {});
}

void voice::onEnable() {
    if (onShow) startSequence(later());
}

void voice::onDisable() {
    // Another label may have taken over since, and hiding this one must not silence it.
    if (AudioSource* s = speaking_.peek(); s && &s->object() == &object()) s->stop();
}

bool voice::handlesPointer() const { return !object().getInParent<Button>(); }

void voice::onPointerUp(const PointerEvent&) { Say(); }

// A label that appears while another speaks waits its turn; a tap (Say) cuts in at once.
Sequence voice::later() {
    co_await wait(delay);
    // Read afresh every 0.1 s, because a different label may have started meanwhile.
    for (AudioSource* other = speaking_.peek(); other && other != object().get<AudioSource>() && other->isPlaying();
         other = speaking_.peek())
        co_await wait(0.1);
    Say();
}

void voice::Say() {
    AudioSource* source = object().get<AudioSource>();
    if (!clip || !source || !source->isActiveAndEnabled()) return;
    if (AudioSource* before = speaking_.peek(); before && before != source) before->stop();
    source->setClip(clip);
    source->play();
    speaking_ = source;
}

}  // namespace tc
