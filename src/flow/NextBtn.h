#pragma once

#include "platform/object.h"

namespace tc {

// Story-panel next buttons: sprites with a 2D collider that step their panels forward on each
// tap. NextBtn runs three panels, NextBtn1 two.
class NextBtn : public Component {
public:
    Ref<Object> first;
    Ref<Object> second;
    Ref<Object> third;
    int num = 0;        // steps taken so far
    int nextScene = 0;  // not used

    void update() override;
};

class NextBtn1 : public Component {
public:
    Ref<Object> first;
    Ref<Object> second;
    int num = 0;
    int nextScene = 0;  // not used

    void update() override;
};

}  // namespace tc
