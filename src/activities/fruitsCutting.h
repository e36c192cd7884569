#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The fruit-cutting popup: closes two seconds after all three ticks are shown.
class fruitsCutting : public Component {
public:
    Ref<Object> tick;
    Ref<Object> tick1;
    Ref<Object> tick2;
    Ref<Object> popUp;
    Ref<Object> bowl;

    void update() override;

    Sequence wait();
};

}  // namespace tc
