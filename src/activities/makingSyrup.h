#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

// The syrup view: once the ingredients are used the spoon can be dragged; both portions in,
// and the syrup is done six seconds later. Watched once per physics step.
class makingSyrup : public Component {
public:
    Object* lemon = nullptr;
    Object* onion = nullptr;
    Object* herbal = nullptr;
    Object* spoon = nullptr;
    Object* hand = nullptr;
    Object* syrup = nullptr;
    Object* syrup1 = nullptr;
    Object* makingsyrup = nullptr;
    Object* spoonWithsyrup = nullptr;
    Object* bpChecker = nullptr;

    void fixedUpdate() override;

    Sequence wait();
};

}  // namespace tc
