#pragma once
#include <cstdint>

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Text;

// The playing-time level: wall textures, decorations, then the toys; it also pays the level.
class playingTime : public Component {
public:
    TC_COMPONENT(playingTime)
    TC_FIELD(Ref<Object>, CoinsWinning);
    TC_FIELD(Ref<Text>, cointext);
    TC_FIELD(Ref<Object>, texture1);
    TC_FIELD(Ref<Object>, texture2);
    TC_FIELD(Ref<Object>, texture3);
    TC_FIELD(Ref<Object>, texture4);
    TC_FIELD(Ref<Object>, candle);
    TC_FIELD(Ref<Object>, pumpkin);
    TC_FIELD(Ref<Object>, spider);
    TC_FIELD(Ref<Object>, duck);
    TC_FIELD(Ref<Object>, turtle);
    TC_FIELD(Ref<Object>, toys);
    TC_FIELD(Ref<Object>, textures);
    TC_FIELD(Ref<Object>, dragObject);
    TC_FIELD(Ref<Object>, next);
    TC_FIELD(Ref<Object>, grid);
    TC_FIELD(Ref<Object>, babytoybtn);
    TC_FIELD(int32_t, leveltoUnlock) = 0;
    TC_FIELD(int32_t, texturecounter) = 0;
    TC_FIELD(int32_t, toycounter) = 0;

    TC_METHOD(onButtons)();
    TC_METHOD(Continue)();
    TC_METHOD(Replay)(int num);

    void update() override;

    Sequence wait();

private:
    void showTextureOnly(int index);
};

}  // namespace tc
