#pragma once
#include "platform/content/limits.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"

namespace tc {

// Orthographic camera. The main camera is the active object tagged "MainCamera" with this component;
// of several, the one with the highest depth (the first of equals) is the view.
class Camera : public Component {
public:
    TC_COMPONENT(Camera)
    TC_FIELD(float, orthographicSize, .range(1e-3, kMaxWorldCoordinate)) = 5;  // half the view height in world units
    TC_FIELD(Color, background){0.55f, 0.8f, 0.95f, 1};
    TC_FIELD(int, depth) = 0;

    float halfWidth() const;
    // Screen pixels (origin bottom-left) to world; z of the result is the camera's z + screen.z.
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    // Viewport (0..1 each way) to world.
    Vec3 viewportToWorld(Vec3 viewport) const;
    Vec3 worldToViewport(Vec3 world) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace tc
