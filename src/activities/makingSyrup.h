#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The syrup view: once the ingredients are used the spoon can be dragged; both portions in,
// and the syrup is done six seconds later. Watched once per physics step.
class makingSyrup : public Component {
public:
    TC_COMPONENT(makingSyrup)
    TC_FIELD(Ref<Object>, lemon);
    TC_FIELD(Ref<Object>, onion);
    TC_FIELD(Ref<Object>, herbal);
    TC_FIELD(Ref<Object>, spoon);
    TC_FIELD(Ref<Object>, hand);
    TC_FIELD(Ref<Object>, syrup);
    TC_FIELD(Ref<Object>, syrup1);
    TC_FIELD(Ref<Object>, makingsyrup);
    TC_FIELD(Ref<Object>, spoonWithsyrup);
    TC_FIELD(Ref<Object>, bpChecker);

    void fixedUpdate() override;

    Sequence wait();
};

}  // namespace tc
