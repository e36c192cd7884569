#pragma once
#include <cstdint>

#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Text;

// The playing-time level: wall textures, decorations, then the toys; it also pays the level.
class playingTime : public Component {
public:
    Ref<Object> CoinsWinning;
    Ref<Text> cointext;
    Ref<Object> texture1;
    Ref<Object> texture2;
    Ref<Object> texture3;
    Ref<Object> texture4;
    Ref<Object> candle;
    Ref<Object> pumpkin;
    Ref<Object> spider;
    Ref<Object> duck;
    Ref<Object> turtle;
    Ref<Object> toys;
    Ref<Object> textures;
    Ref<Object> dragObject;
    Ref<Object> next;
    Ref<Object> grid;
    Ref<Object> babytoybtn;
    int32_t leveltoUnlock = 0;
    int32_t texturecounter = 0;
    int32_t toycounter = 0;

    void onButtons();
    void Continue();
    void Replay(int num);

    void update() override;

    Sequence wait();

private:
    void showTextureOnly(int index);
};

}  // namespace tc
