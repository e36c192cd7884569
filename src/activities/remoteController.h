#pragma once
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Image;

// The remote control in the room's popup: moves left and right between fixed limits; the
// close button appears four seconds after a press to the right.
class remoteController : public Component {
public:
    TC_COMPONENT(remoteController)
    TC_FIELD(float, speed) = 0.1f;
    TC_FIELDS(Ref<Object>, popUp, crossbtn, snow, hand, next, ACParticles, handbtn);
    TC_FIELD(Ref<Image>, image);  // kept for the scene; not used

    // World x limits of the remote.
    static constexpr float kMinX = -1.0f;
    static constexpr float kMaxX = 2.0f;

    TC_METHODS(rightClick, leftClick, onClickCross);

    Sequence wait();

private:
    void move(float distance);
};

}  // namespace tc
