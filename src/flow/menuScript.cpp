#include "flow/menuScript.h"

#include <cstdio>

#include "core/AdvertisingFacade.h"
#include "core/SoundManager.h"
#include "flow/GrownUpGate.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc {

namespace {

// Keeps the query value a value: anything but unreserved characters is percent-encoded, so a
// setting can never add parameters or change the address.
std::string percentEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

void menuScript::start() {
    world().screen().setResolution(960, 640, true);
    // Back at the menu from the picker: the music kept from the first visit plays on, so this
    // visit's copy goes rather than play the tune a second time over it.
    if (!bgsound.alive()) return;
    for (auto& kept : world().keptRoots())
        if (kept.get() != bgsound && kept->alive() && kept->name == bgsound->name) {
            bgsound->setActive(false);  // silent at once, gone at the end of the frame
            world().destroy(bgsound);
            return;
        }
}

void menuScript::play() {
    if (bgsound.alive()) world().keepAcrossLoads(bgsound);
    if (auto* sound = SoundManager::instance()) sound->PlayButtonClickSound();
    world().loadScene("SELECTION");
    if (auto* ads = AdvertisingFacade::instance()) ads->ShowSecondaryInterstitial();
}

std::string menuScript::storeUrl(const std::string& path, const std::string& id) {
    return "https://play.google.com" + path + "?id=" + percentEncode(id);
}

void menuScript::rateus() {
    if (appId.empty()) { log::error("menuScript: no appId set, the store page cannot be opened"); return; }
    openBehindGate(storeUrl("/store/apps/details", appId));
}

void menuScript::morefun() {
    if (developerName.empty()) { log::error("menuScript: no developerName set, the store page cannot be opened"); return; }
    openBehindGate(storeUrl("/store/apps/developer", developerName));
}

// A child must never leave the game by a tap: no gate, no link.
void menuScript::openBehindGate(const std::string& url) {
    if (!gate) { log::error("menuScript: no grown-up gate set, the store page stays closed"); return; }
    World* w = &world();
    gate->ask([w, url] { w->openUrl(url); });
}

}  // namespace tc
