#pragma once
#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

// Full-screen interstitials from up to three networks. This build carries no network, so every
// request returns at once; each one is written to the debug log so the call sites can be seen.
class AdvertisingFacade : public Component {
public:
    TC_COMPONENT(AdvertisingFacade)
    // The single facade. On first use it finds the facade in the loaded scene (or makes one) and
    // keeps it across scene loads.
    static AdvertisingFacade* instance();

    TC_METHODS(ShowPrimaryInterstitial, ShowSecondaryInterstitial, ShowFirstReadyAd);

    void awake() override;
    void onDestroy() override;

private:
    static inline Ref<AdvertisingFacade> _instance;  // reads as null once the facade is destroyed
    static void registerInstance(AdvertisingFacade* facade);
};

}  // namespace tc
