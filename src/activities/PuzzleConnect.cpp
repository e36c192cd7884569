#include "activities/PuzzleConnect.h"

#include <cmath>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/events.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc {

void PuzzleConnect::start() { StartPosition = object().position(); }

void PuzzleConnect::onDrag(const PointerEvent& e) {
    Vec3 target = e.worldPosition;
    if (Camera* cam = world().mainCamera()) target = cam->screenToWorld(Vec3{e.position.x, e.position.y, 1000});
    object().setPosition(target);
    object().setAsLastSibling();
    object().localScale = Vec3{kDragScale, kDragScale, kDragScale};
}

// A placed piece is already gone; it must not be pulled back.
void PuzzleConnect::onEndDrag(const PointerEvent&) {
    if (Collide) return;
    object().setPosition(StartPosition);
    object().localScale = Vec3{1, 1, 1};
}

void PuzzleConnect::onCollisionEnter(const Collision2D& c) {
    Image* mine = object().get<Image>();
    Image* theirs = c.other ? c.other->get<Image>() : nullptr;
    // Two images without a picture are no match: a bare panel must not take a piece.
    if (!mine || !theirs || mine->sprite.empty() || mine->sprite.id != theirs->sprite.id) return;

    if (ItemPlacedSound) ItemPlacedSound->play();
    Collide = true;
    object().setActive(false);
    object().setPosition(StartPosition);
    theirs->setEnabled(true);

    if (ItemParticles) {
        Object& fx = ItemParticles->object();
        Vec3 at = c.other->position();
        fx.setPosition(Vec3{at.x, at.y, fx.position().z});
        // The turn is built from the rotation's quaternion parts read as angles. Only the turn
        // about z exists in 2D; the half turn about x has no counterpart here.
        float half = fx.rotation() * kDegToRad * 0.5f;
        fx.setRotation(std::sin(half));
        ItemParticles->clear();
        ItemParticles->play();
    }
}

}  // namespace tc
