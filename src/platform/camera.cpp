/*
 * Registers a camera with its world while it is enabled, and converts points between world,
 * viewport and screen, with the viewport as the step between the other two.
 */
#include "platform/camera.h"

#include "platform/screen.h"
#include "platform/world.h"

namespace tc {

void Camera::onEnable() { world().cameraEnabled(*this, true); }
void Camera::onDisable() { world().cameraEnabled(*this, false); }

float Camera::halfWidth() const { return orthographicSize * world().screen().aspect(); }

Vec3 Camera::viewportToWorld(Vec3 v) const {
    Vec3 c = object().position();
    // With a size of 5 and an aspect of 2, viewport (1, 0.5) lies 10 to the right of the camera
    // and level with it.
    return {c.x + (v.x * 2 - 1) * halfWidth(), c.y + (v.y * 2 - 1) * orthographicSize, c.z + v.z};
}

Vec3 Camera::worldToViewport(Vec3 w) const {
    Vec3 c = object().position();
    float hw = halfWidth();
    // A view without width or height gives 0 instead of dividing by zero.
    return {hw > 0 ? ((w.x - c.x) / hw + 1) / 2 : 0, orthographicSize > 0 ? ((w.y - c.y) / orthographicSize + 1) / 2 : 0,
            w.z - c.z};
}

Vec3 Camera::screenToWorld(Vec3 s) const {
    const Screen& sc = world().screen();
    return viewportToWorld({s.x / float(sc.width), s.y / float(sc.height), s.z});
}

Vec3 Camera::worldToScreen(Vec3 w) const {
    const Screen& sc = world().screen();
    Vec3 v = worldToViewport(w);
    return {v.x * float(sc.width), v.y * float(sc.height), v.z};
}

}  // namespace tc
