#include "flow/menuScript.h"

#include <cstdio>

#include "core/AdvertisingFacade.h"
#include "core/SoundManager.h"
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

void menuScript::start() { world().screen().setResolution(960, 640, true); }

void menuScript::play() {
    if (bgsound) world().keepAcrossLoads(bgsound);
    if (auto* sound = SoundManager::instance()) sound->PlayButtonClickSound();
    world().loadScene("SELECTION");
    if (auto* ads = AdvertisingFacade::instance()) ads->ShowSecondaryInterstitial();
}

std::string menuScript::storeUrl(const std::string& path, const std::string& id) {
    return "https://play.google.com" + path + "?id=" + percentEncode(id);
}

void menuScript::rateus() {
    if (appId.empty()) { log::error("menuScript: no appId set, the store page cannot be opened"); return; }
    world().openUrl(storeUrl("/store/apps/details", appId));
}

void menuScript::morefun() {
    if (developerName.empty()) { log::error("menuScript: no developerName set, the store page cannot be opened"); return; }
    world().openUrl(storeUrl("/store/apps/developer", developerName));
}

}  // namespace tc
