#pragma once
#include <cstdint>

#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

// The festival-costume level: ten costume presses in all open the level-end panel.
class festival : public Component {
public:
    TC_COMPONENT(festival)
    TC_FIELD(Ref<Object>, chineseTheme);
    TC_FIELD(Ref<Object>, cowboyTheme);
    TC_FIELD(Ref<Object>, halloweenTheme);
    TC_FIELD(Ref<Object>, kingTheme);
    TC_FIELD(Ref<Object>, magicTheme);
    TC_FIELD(Ref<Object>, santaTheme);
    TC_FIELD(Ref<Object>, shipTheme);
    TC_FIELD(Ref<Object>, swimmingTheme);
    TC_FIELD(Ref<Object>, box);
    TC_FIELD(Ref<Object>, jewlbox);
    TC_FIELD(Ref<Object>, baby);
    TC_FIELD(Ref<Object>, levelEnd);
    TC_FIELD(int32_t, count) = 0;

    static constexpr int32_t kPressesToFinish = 10;

    TC_METHOD(onButtons)();

    void update() override;

private:
    void showOnly(Object* look);
};

}  // namespace tc
