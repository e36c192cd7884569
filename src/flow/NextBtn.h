#pragma once

#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

// Story-panel next buttons: sprites with a 2D collider that step their panels forward on each
// tap. NextBtn runs three panels, NextBtn1 two.
class NextBtn : public Component {
public:
    TC_COMPONENT(NextBtn)
    TC_FIELDS(Ref<Object>, first, second, third);
    TC_FIELD(int, num) = 0;        // steps taken so far
    TC_FIELD(int, nextScene) = 0;  // not used

    void update() override;
};

class NextBtn1 : public Component {
public:
    TC_COMPONENT(NextBtn1)
    TC_FIELDS(Ref<Object>, first, second);
    TC_FIELD(int, num) = 0;
    TC_FIELD(int, nextScene) = 0;  // not used

    void update() override;
};

}  // namespace tc
