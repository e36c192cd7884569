/*
 * Keeps one advertising facade for the run and turns each ad request into a log line. awake() and
 * instance() both fill the shared reference, whichever runs first, and a later copy that finds it
 * taken destroys its own object.
 */
#include "core/AdvertisingFacade.h"

#include "platform/log.h"
#include "platform/world.h"

namespace tc {

void AdvertisingFacade::registerInstance(AdvertisingFacade* facade) {
    _instance = facade;
    facade->world().keepAcrossLoads(&facade->object());
}

AdvertisingFacade* AdvertisingFacade::instance() {
    // Without a current world there is nothing to search or create in, so the reference is
    // returned as it is, possibly null.
    if (_instance.alive() || !World::hasCurrent()) return _instance.peek();
    World& world = World::current();
    auto* found = world.findObjectOfType<AdvertisingFacade>();
    if (!found) found = world.createObject("AdvertisingFacade")->add<AdvertisingFacade>();  // registers in awake
    // A facade found before its awake() has run is registered here.
    if (!_instance.alive()) registerInstance(found);
    return _instance.peek();
}

void AdvertisingFacade::awake() {
    if (!_instance.alive()) registerInstance(this);
    else if (_instance.peek() != this) world().destroy(&object());
}

void AdvertisingFacade::onDestroy() {
    if (_instance.peek() == this) _instance = nullptr;
}

// With no network linked in nothing is ever ready, so each request only leaves its trace.
void AdvertisingFacade::ShowPrimaryInterstitial() { log::info("AdvertisingFacade ShowPrimaryInterstitial"); }
void AdvertisingFacade::ShowSecondaryInterstitial() { log::info("AdvertisingFacade ShowSecondaryInterstitial"); }
void AdvertisingFacade::ShowFirstReadyAd() { log::info("AdvertisingFacade ShowFirstReadyAd"); }

}  // namespace tc
