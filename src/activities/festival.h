#pragma once
#include <cstdint>

#include "platform/object.h"

namespace tc {

// The festival-costume level: ten costume presses in all open the level-end panel.
class festival : public Component {
public:
    Ref<Object> chineseTheme;
    Ref<Object> cowboyTheme;
    Ref<Object> halloweenTheme;
    Ref<Object> kingTheme;
    Ref<Object> magicTheme;
    Ref<Object> santaTheme;
    Ref<Object> shipTheme;
    Ref<Object> swimmingTheme;
    Ref<Object> box;
    Ref<Object> jewlbox;
    Ref<Object> baby;
    Ref<Object> levelEnd;
    int32_t count = 0;

    static constexpr int32_t kPressesToFinish = 10;

    void onButtons();

    void update() override;

private:
    void showOnly(Object* look);
};

}  // namespace tc
