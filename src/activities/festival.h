#pragma once
#include <cstdint>

#include "platform/object.h"

namespace tc {

// The festival-costume level: ten costume presses in all open the level-end panel.
class festival : public Component {
public:
    Object* chineseTheme = nullptr;
    Object* cowboyTheme = nullptr;
    Object* halloweenTheme = nullptr;
    Object* kingTheme = nullptr;
    Object* magicTheme = nullptr;
    Object* santaTheme = nullptr;
    Object* shipTheme = nullptr;
    Object* swimmingTheme = nullptr;
    Object* box = nullptr;
    Object* jewlbox = nullptr;
    Object* baby = nullptr;
    Object* levelEnd = nullptr;
    int32_t count = 0;

    static constexpr int32_t kPressesToFinish = 10;

    void onButtons();

    void update() override;

private:
    void showOnly(Object* look);
};

}  // namespace tc
