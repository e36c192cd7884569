#pragma once
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"

namespace tc {

// A motion set up in content, started from the beginning whenever the component is enabled.
// Disabling it stops the motion and leaves the object where it is.
class Tween : public Component {
public:
    TC_COMPONENT(Tween)
    enum Kind { Move, Scale, Rotate, Fade, Punch };
    TC_FIELD(int, kind, .oneOf({"Move", "Scale", "Rotate", "Fade", "Punch"})) = Move;  // Kind
    // Move: local positions; Scale: scales; Rotate: x = degrees; Fade: x = alpha;
    // Punch: `to` is how far the scale swells before it springs back to where it was.
    TC_FIELD(Vec3, from);
    TC_FIELD(Vec3, to);
    // Move/Rotate: from/to are offsets from where the object stood when the tween first ran;
    // Scale: factors of the scale it had then. Fade and Punch ignore it.
    TC_FIELD(bool, relative) = true;
    TC_FIELD(float, duration, .range(0, 1e4)) = 1;
    TC_FIELD(float, delay, .range(0, 1e4)) = 0;  // before the first pass only
    enum LoopMode { Once, Loop, PingPong };
    TC_FIELD(int, loop, .oneOf({"Once", "Loop", "PingPong"})) = PingPong;
    enum Ease { Linear, InOut, In, Out, OutBack };
    TC_FIELD(int, ease, .oneOf({"Linear", "InOut", "In", "Out", "OutBack"})) = InOut;

    // Where the motion stands, 0..1 of one pass, after easing (for tests and tools).
    float progress() const { return progress_; }
    bool isPlaying() const { return isActiveAndEnabled() && !done_; }

    void onEnable() override;
    void update() override;

private:
    void apply(float eased, float raw);
    float t_ = 0;
    float progress_ = 0;
    bool done_ = false;
    Vec3 basePos_;
    float baseRot_ = 0;
    Vec3 baseScale_{1, 1, 1};
    bool haveBase_ = false;
};

}  // namespace tc
