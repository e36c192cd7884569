#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The fruit-cutting popup: closes two seconds after all three ticks are shown.
class fruitsCutting : public Component {
public:
    TC_COMPONENT(fruitsCutting)
    TC_FIELD(Ref<Object>, tick);
    TC_FIELD(Ref<Object>, tick1);
    TC_FIELD(Ref<Object>, tick2);
    TC_FIELD(Ref<Object>, popUp);
    TC_FIELD(Ref<Object>, bowl);

    void update() override;

    Sequence wait();
};

}  // namespace tc
