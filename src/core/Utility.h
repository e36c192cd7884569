#pragma once

namespace tc {

class Collider2D;

// Class-wide input helpers for objects that are not UI buttons (sprites with a 2D collider).
class Utility {
public:
    // Result of the last tap test; callers use the returned value.
    static bool status;

    // True in the frame in which exactly one finger touched down on a point that the physics
    // world reports as covered by `collider`.
    static bool isClicked_2D(const Collider2D* collider);
};

}  // namespace tc
