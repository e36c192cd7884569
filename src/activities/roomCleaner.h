#pragma once
#include "platform/object.h"

namespace tc {

class Image;

// The room-cleaning level: each cleaned stage brings out the next tool; the last one the
// remote-control icon.
class roomCleaner : public Component {
public:
    Ref<Object> dirt1;
    Ref<Object> dirt2;
    Ref<Object> dirt3;
    Ref<Object> dirt4;
    Ref<Object> dustbin;
    Ref<Object> cloth1;
    Ref<Object> cloth2;
    Ref<Object> cloth3;
    Ref<Object> cloth4;
    Ref<Object> basket;
    Ref<Object> waterCleaner;
    Ref<Object> water;
    Ref<Object> water1;
    Ref<Object> webCleaner;
    Ref<Object> web1;
    Ref<Object> web2;
    Ref<Object> web3;
    Ref<Object> dustCleaner;
    Ref<Object> dust;
    Ref<Object> remoteIcon;
    Ref<Object> popUp;
    bool Done = true;
    Ref<Image> image;  // kept for the scene; not used

    void onClick();

    void update() override;
};

}  // namespace tc
