#pragma once
#include <cstdint>

#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

// The festival-costume level: ten costume presses in all open the level-end panel.
class festival : public Component {
public:
    TC_COMPONENT(festival)
    TC_FIELDS(Ref<Object>, chineseTheme, cowboyTheme, halloweenTheme, kingTheme, magicTheme,
              santaTheme, shipTheme, swimmingTheme, box, jewlbox, baby, levelEnd);
    TC_FIELD(int32_t, count) = 0;

    static constexpr int32_t kPressesToFinish = 10;

    TC_METHOD(onButtons)();

    void update() override;

private:
    void showOnly(Object* look);
};

}  // namespace tc
