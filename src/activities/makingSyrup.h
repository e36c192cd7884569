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
    TC_FIELDS(Ref<Object>, lemon, onion, herbal, spoon, hand, syrup, syrup1, makingsyrup,
              spoonWithsyrup, bpChecker);

    void fixedUpdate() override;

    Sequence wait();
};

}  // namespace tc
