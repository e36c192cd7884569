#pragma once
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Image;

// The remote control in the room's popup: moves left and right between fixed limits; the
// close button appears four seconds after a press to the right.
class remoteController : public Component {
public:
    float speed = 0.1f;
    Ref<Object> popUp;
    Ref<Object> crossbtn;
    Ref<Object> snow;
    Ref<Object> hand;
    Ref<Object> next;
    Ref<Object> ACParticles;
    Ref<Object> handbtn;
    Ref<Image> image;  // kept for the scene; not used

    // World x limits of the remote.
    static constexpr float kMinX = -1.0f;
    static constexpr float kMaxX = 2.0f;

    void rightClick();
    void leftClick();
    void onClickCross();

    Sequence wait();

private:
    void move(float distance);
};

}  // namespace tc
