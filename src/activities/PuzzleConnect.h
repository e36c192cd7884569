#pragma once
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"

namespace tc {

class ParticleSystem;
class AudioSource;

// A draggable puzzle piece: placed when it touches a target showing the same picture,
// otherwise it flies back to where it started.
class PuzzleConnect : public Component {
public:
    TC_COMPONENT(PuzzleConnect)
    TC_FIELD(Ref<ParticleSystem>, ItemParticles);
    TC_FIELD(Ref<AudioSource>, ItemPlacedSound);
    TC_FIELD(Vec3, StartPosition);
    TC_FIELD(bool, Collide) = false;

    static constexpr float kDragScale = 0.8f;

    void start() override;
    bool handlesDrag() const override { return true; }
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onCollisionEnter(const Collision2D& c) override;
};

}  // namespace tc
