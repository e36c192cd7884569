#include "flow/caption.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "platform/ui.h"

namespace tc {

namespace {

// Length of the UTF-8 character that starts with byte `lead`, so an emoji is typed whole.
size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void caption::start() {
    txt = object().get<Text>();
    if (txt) {
        Quote = txt->text;
        txt->setText("");
    }
    startSequence(typing());
    if (auto* sound = SoundManager::instance()) sound->PlayMessageBoxSound();
}

Sequence caption::typing() {
    for (size_t i = 0; i < Quote.size();) {
        size_t n = std::min(characterLength((unsigned char)Quote[i]), Quote.size() - i);
        if (txt) txt->setText(txt->text + Quote.substr(i, n));
        i += n;
        co_await wait(0.1);
        if (next) next->setActive(true);
    }
}

}  // namespace tc
