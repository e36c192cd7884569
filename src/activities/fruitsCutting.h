#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The fruit-cutting popup: closes two seconds after all three ticks are shown.
class fruitsCutting : public Component {
public:
    TC_COMPONENT(fruitsCutting)
    TC_FIELDS(Ref<Object>, tick, tick1, tick2, popUp, bowl);

    void update() override;

    Sequence wait();
};

}  // namespace tc
