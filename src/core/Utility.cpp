/*
 * Tests whether a new single-finger tap landed on a given 2D collider.
 */
#include "core/Utility.h"

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace tc {

bool Utility::status = false;

bool Utility::isClicked_2D(const Collider2D* collider) {
    // Cleared first so that each early return leaves status equal to the returned false.
    status = false;
    if (!collider || !World::hasCurrent()) return false;
    World& world = World::current();
    const Input& input = world.input();
    if (input.touchCount() != 1) return false;
    const Touch& touch = input.touch(0);
    if (touch.phase != TouchPhase::Began) return false;
    Camera* camera = world.mainCamera();
    if (!camera) return false;
    Vec3 point = camera->screenToWorld({touch.position.x, touch.position.y, 0});
    // Compares identity with the one collider reported at the point; if another one is reported
    // there, the tap does not count.
    status = world.physics().overlapPoint(point.xy()) == collider;
    return status;
}

}  // namespace tc
