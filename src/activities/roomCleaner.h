#pragma once
#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

class Image;

// The room-cleaning level: each cleaned stage brings out the next tool; the last one the
// remote-control icon.
class roomCleaner : public Component {
public:
    TC_COMPONENT(roomCleaner)
    TC_FIELDS(Ref<Object>, dirt1, dirt2, dirt3, dirt4, dustbin, cloth1, cloth2, cloth3, cloth4,
              basket, waterCleaner, water, water1, webCleaner, web1, web2, web3, dustCleaner, dust,
              remoteIcon, popUp);
    TC_FIELD(bool, Done) = true;
    TC_FIELD(Ref<Image>, image);  // kept for the scene; not used

    TC_METHOD(onClick)();

    void update() override;
};

}  // namespace tc
