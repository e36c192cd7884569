#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The fruit-cutting popup: closes two seconds after all three ticks are shown.
class fruitsCutting : public Component {
public:
    Object* tick = nullptr;
    Object* tick1 = nullptr;
    Object* tick2 = nullptr;
    Object* popUp = nullptr;
    Object* bowl = nullptr;

    void update() override;

    Sequence wait();
};

}  // namespace tc
