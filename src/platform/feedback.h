#pragma once
#include "platform/object.h"

namespace tc {

// Small motions that answer a touch. A pop swells the object and springs it back; a shake rocks
// it side to side like a head saying "no". Either puts the object back exactly as it was, also
// when it is switched off halfway; a new one while one runs starts over from the same rest.
class Nudge : public Component {
public:
    enum Kind { Pop, Shake };
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kShakeSeconds = 0.45f;

    void play(Kind kind);  // not start(): that name is the lifecycle hook
    bool running() const { return running_; }
    void update() override;
    void onDisable() override { settle(); }

private:
    void settle();
    Kind kind_ = Pop;
    bool running_ = false;
    float t_ = 0;
    Vec3 restScale_{1, 1, 1};
    float restRotation_ = 0;
};

void pop(Object& o);
void shake(Object& o);

// A ring of sparkles that flies out of a UI object and fades; it removes itself afterwards. Laid
// out, not random: a cosmetic touch must not move the game's shared random numbers.
class SparkleBurst : public Component {
public:
    static constexpr int kCount = 8;
    static constexpr float kSeconds = 0.7f;
    void awake() override;
    void update() override;

private:
    float t_ = 0;
};

// Over `o`, or where it stood if it has just been hidden.
void sparkle(Object& o);

}  // namespace tc
