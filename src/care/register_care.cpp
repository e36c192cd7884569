#include "care/dragObjectHandler.h"
#include "game/register.h"
#include "platform/registry.h"

namespace tc {

void registerCareTypes() {
    registerType<dragObjectHandler>("dragObjectHandler", [](auto& t) {
        using D = dragObjectHandler;
        t.field("anchorPos", &D::anchorPos)
            .field("rectTransform", &D::rectTransform)
            .field("starParticles", &D::starParticles)
            .field("lips", &D::lips)
            .field("eatinglips", &D::eatinglips)
            .field("roundlips", &D::roundlips)
            .field("hand", &D::hand)
            .field("injection", &D::injection)
            .field("Collision", &D::Collision)
            .field("waterFall", &D::waterFall)
            .field("knifeCount", &D::knifeCount);
    });
}

}  // namespace tc
