#pragma once
// The physics world's records of colliders and bodies, shared by its parts: the bookkeeping
// (physics.cpp), our own pairs (physics_pairs.cpp) and the Box2D side (physics_box2d.cpp).
// Internal to the platform.
//
// Records come from pools and keep their short lists in place, and what a moving collider reads
// every step sits first: past a few thousand items a step is bound by how many cache lines it
// touches, not by arithmetic.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/pools.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/prefetch.h"

namespace tc {

namespace physics_detail {

// Where a body stands: world position and the summed rotation, which is what
// Object::rotation()/setRotation() speak.
struct Pose {
    float x = 0, y = 0, deg = 0;
    friend bool operator==(const Pose& a, const Pose& b) { return a.x == b.x && a.y == b.y && a.deg == b.deg; }
};

struct ColliderRecord;

// What a moved body reads sits in its first cache line.
struct alignas(64) BodyRecord {
    Object* object = nullptr;
    Rigidbody2D* rb = nullptr;  // null: a static body owned by one collider (and by it alone)
    Pose pose;                  // the object's pose the body was last placed at (or wrote back)
    bool stale = false;         // Box2D's body still sits at an older pose
    bool syncQueued = false;
    bool fixed = true;          // enabled and not dynamic: its colliders pair in our own grid
    b2Transform xf;             // that pose as a transform: what our own tests use
    b2Body* body = nullptr;
    size_t index = 0;           // in the world's list of bodies, whose order fixes the order of tests
    InlineList<ColliderRecord*, 1> colliders;
    b2Vec2 bodyPos;             // the Box2D body's transform when we last placed or read it
    float bodyAngle = 0;
};

// One child shape of a collider, in our own grid while its body is fixed.
struct GridShape {
    b2Fixture* fixture;
    int child;
    int32_t gridId;
    b2AABB box;        // tight, at the body's transform
    bool rect;         // an axis-aligned rectangle in the body's frame
    float skin;        // the polygon's radius around it
    b2AABB localCore;  // that rectangle, without the skin
};

// A collider this one touches, found by our own tests (both bodies non-dynamic).
struct Touch {
    ColliderRecord* other;
    bool trigger;  // as it began: its end is told to the same hook
};

enum class ShapeKind : uint8_t { Box, Circle, Polygon, Edge, Other };

// What a moving collider reads every step comes first; what only a rebuild reads, last.
struct alignas(64) ColliderRecord {
    Collider2D* collider = nullptr;
    BodyRecord* body = nullptr;
    ShapeKind shape = ShapeKind::Other;
    bool builtTrigger = false;  // what the fixtures' sensor flags say
    bool testQueued = false;    // waiting for an own-overlap test
    bool syncQueued = false;
    uint32_t childCount = 0;    // child shapes over all fixtures
    Affine world;               // the collider's world matrix when last checked
    Vec2 builtOffset;
    Vec2 builtSize;             // box size or object size the shape was built from
    InlineList<GridShape, 1> gridShapes;
    InlineList<Touch, 2> touching;
    float builtRadius = 0;
    Affine rel;                 // collider space -> body frame, as the fixtures were built
    std::vector<b2Fixture*> fixtures;
    std::vector<Vec2> builtPoints;
    size_t index = 0;           // in the world's list of colliders
};

// The colliders and bodies whose transform comes from one object (Object::physicsNode_).
struct alignas(64) ObjectNode {
    InlineList<ColliderRecord*, 2> colliders;
    InlineList<BodyRecord*, 1> bodies;
};

// Walks over many records ask a few records ahead (prefetchAll), so their loads overlap.
constexpr size_t kPrefetchAhead = 4;

inline b2BodyType b2TypeOf(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        default: return b2_staticBody;
    }
}

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Pose poseOf(const Object& o) {
    Affine w = o.worldMatrix();
    return {w.tx, w.ty, o.rotation()};
}

// The transform Box2D gives a body placed at a pose (SetTransform computes it the same way; an
// unturned pose gives sin 0 = 0 and cos 0 = 1 without asking).
inline b2Transform transformOf(const Pose& p) {
    b2Rot q;
    if (p.deg == 0) q.SetIdentity();
    else q.Set(p.deg * kDegToRad);
    return b2Transform(b2Vec2(p.x, p.y), q);
}

// The matrix of a body's frame, from the transform made of its pose.
inline Affine poseMatrix(const b2Transform& xf) {
    Affine m;
    m.a = xf.q.c, m.b = xf.q.s, m.c = -xf.q.s, m.d = xf.q.c;
    m.tx = xf.p.x, m.ty = xf.p.y;
    return m;
}

}  // namespace physics_detail
}  // namespace tc
