#pragma once
#include "platform/object.h"

namespace tc {

class Image;

// The room-cleaning level: each cleaned stage brings out the next tool; the last one the
// remote-control icon.
class roomCleaner : public Component {
public:
    Object* dirt1 = nullptr;
    Object* dirt2 = nullptr;
    Object* dirt3 = nullptr;
    Object* dirt4 = nullptr;
    Object* dustbin = nullptr;
    Object* cloth1 = nullptr;
    Object* cloth2 = nullptr;
    Object* cloth3 = nullptr;
    Object* cloth4 = nullptr;
    Object* basket = nullptr;
    Object* waterCleaner = nullptr;
    Object* water = nullptr;
    Object* water1 = nullptr;
    Object* webCleaner = nullptr;
    Object* web1 = nullptr;
    Object* web2 = nullptr;
    Object* web3 = nullptr;
    Object* dustCleaner = nullptr;
    Object* dust = nullptr;
    Object* remoteIcon = nullptr;
    Object* popUp = nullptr;
    bool Done = true;
    Image* image = nullptr;  // kept for the scene; not used

    void onClick();

    void update() override;
};

}  // namespace tc
