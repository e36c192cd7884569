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
    TC_FIELDS(Ref<Object>, texture1, texture2, texture3, texture4, candle, pumpkin, spider, duck,
              turtle, toys, textures, dragObject, next, grid, babytoybtn);
    TC_FIELDS(int32_t, leveltoUnlock, texturecounter, toycounter);

    TC_METHODS(onButtons, Continue);
    TC_METHOD(Replay)(int num);

    void update() override;

    Sequence wait();

private:
    void showTextureOnly(int index);
};

}  // namespace tc
