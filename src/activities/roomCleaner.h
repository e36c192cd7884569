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
    TC_FIELD(Ref<Object>, dirt1);
    TC_FIELD(Ref<Object>, dirt2);
    TC_FIELD(Ref<Object>, dirt3);
    TC_FIELD(Ref<Object>, dirt4);
    TC_FIELD(Ref<Object>, dustbin);
    TC_FIELD(Ref<Object>, cloth1);
    TC_FIELD(Ref<Object>, cloth2);
    TC_FIELD(Ref<Object>, cloth3);
    TC_FIELD(Ref<Object>, cloth4);
    TC_FIELD(Ref<Object>, basket);
    TC_FIELD(Ref<Object>, waterCleaner);
    TC_FIELD(Ref<Object>, water);
    TC_FIELD(Ref<Object>, water1);
    TC_FIELD(Ref<Object>, webCleaner);
    TC_FIELD(Ref<Object>, web1);
    TC_FIELD(Ref<Object>, web2);
    TC_FIELD(Ref<Object>, web3);
    TC_FIELD(Ref<Object>, dustCleaner);
    TC_FIELD(Ref<Object>, dust);
    TC_FIELD(Ref<Object>, remoteIcon);
    TC_FIELD(Ref<Object>, popUp);
    TC_FIELD(bool, Done) = true;
    TC_FIELD(Ref<Image>, image);  // kept for the scene; not used

    TC_METHOD(onClick)();

    void update() override;
};

}  // namespace tc
