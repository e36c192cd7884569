#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The syrup view: once the ingredients are used the spoon can be dragged; both portions in,
// and the syrup is done six seconds later. Watched once per physics step.
class makingSyrup : public Component {
public:
    Ref<Object> lemon;
    Ref<Object> onion;
    Ref<Object> herbal;
    Ref<Object> spoon;
    Ref<Object> hand;
    Ref<Object> syrup;
    Ref<Object> syrup1;
    Ref<Object> makingsyrup;
    Ref<Object> spoonWithsyrup;
    Ref<Object> bpChecker;

    void fixedUpdate() override;

    Sequence wait();
};

}  // namespace tc
