#pragma once

#include "platform/object.h"

namespace tc {

// Story-panel next buttons: sprites with a 2D collider that step their panels forward on each
// tap. NextBtn runs three panels, NextBtn1 two.
class NextBtn : public Component {
public:
    Object* first = nullptr;
    Object* second = nullptr;
    Object* third = nullptr;
    int num = 0;        // steps taken so far
    int nextScene = 0;  // not used

    void update() override;
};

class NextBtn1 : public Component {
public:
    Object* first = nullptr;
    Object* second = nullptr;
    int num = 0;
    int nextScene = 0;  // not used

    void update() override;
};

}  // namespace tc
