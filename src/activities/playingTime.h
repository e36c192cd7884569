#pragma once
#include <cstdint>

#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Text;

// The playing-time level: wall textures, decorations, then the toys; it also pays the level.
class playingTime : public Component {
public:
    Object* CoinsWinning = nullptr;
    Text* cointext = nullptr;
    Object* texture1 = nullptr;
    Object* texture2 = nullptr;
    Object* texture3 = nullptr;
    Object* texture4 = nullptr;
    Object* candle = nullptr;
    Object* pumpkin = nullptr;
    Object* spider = nullptr;
    Object* duck = nullptr;
    Object* turtle = nullptr;
    Object* toys = nullptr;
    Object* textures = nullptr;
    Object* dragObject = nullptr;
    Object* next = nullptr;
    Object* grid = nullptr;
    Object* babytoybtn = nullptr;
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
