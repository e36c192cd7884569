#pragma once
#include <string>

#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

class GrownUpGate;

// The main menu: play leads to the level selection; rate and more apps open the store pages, each
// only after a grown-up has passed the gate.
class menuScript : public Component {
public:
    TC_COMPONENT(menuScript)
    TC_FIELD(Ref<Object>, bgsound);  // the menu's music object, kept playing into the next scenes
    TC_FIELD(Ref<GrownUpGate>, gate);
    // Store page settings: the app's package identifier and the developer's store name.
    TC_FIELDS(std::string, appId, developerName);

    void start() override;
    TC_METHODS(play, rateus, morefun);

    // The store page address for a path and an `id` query value (the value is percent-encoded).
    static std::string storeUrl(const std::string& path, const std::string& id);

private:
    void openBehindGate(const std::string& url);
};

}  // namespace tc
