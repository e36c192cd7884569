#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/limits.h"
#include "platform/custom_fields.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"

class b2Body;
class b2WheelJoint;

namespace tc {

class Rigidbody2D;
class World;

struct Collision2D {
    Collider2D* collider = nullptr;  // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Object* other = nullptr;
    Vec2 point;             // a contact point in world units (the other's centre when unknown)
    Vec2 relativeVelocity;  // this body's velocity minus the other's, at the moment of contact
};

namespace physics_detail {
struct ColliderRecord;
struct BodyRecord;
class WorldImpl;  // the physics world's workings (physics_impl.h)
}  // namespace physics_detail

// Base of the 2D colliders. A collider joins the physics world while it is enabled on an active
// object and leaves it at once when either goes off. Its body is the nearest Rigidbody2D on the
// object or an ancestor; without one it is a static collider that follows its transform.
class Collider2D : public Component {
public:
    TC_COMPONENT(Collider2D)  // a base: each collider type inherits these fields and the check
    Collider2D();
    ~Collider2D() override;
    TC_FIELD(bool, isTrigger) = false;
    TC_FIELD(Vec2, offset);
    TC_FIELD(float, friction, .range(0, 100)) = 0.4f;
    TC_FIELD(float, bounciness, .range(0, 1)) = 0;
    TC_FIELD(float, density, .range(0, 1e4)) = 1;
    TC_CONTENT_CHECK(worldProblem)

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    Rigidbody2D* attachedRigidbody() const;
    bool overlapPoint(Vec2 worldPoint) const;
    // The shape changed (size, radius, points): rebuilt before the next physics step.
    void markDirty() { shapeDirty_ = true; }
    // Colliders are numbered as they are made: this fixes the order of query results and contacts.
    uint64_t creationOrder() const { return creationOrder_; }

private:
    friend class physics_detail::WorldImpl;
    // The shape in the world: finite, inside the world and of a size Box2D can handle.
    std::string worldProblem() const;
    physics_detail::ColliderRecord* record_ = nullptr;  // while in the physics world
    bool shapeDirty_ = true;
    uint64_t creationOrder_ = 0;
};

// A box; a zero size takes the object's UI rectangle size.
class BoxCollider2D : public Collider2D {
public:
    TC_COMPONENT(BoxCollider2D)
    TC_FIELD(Vec2, size, .range(0, kMaxWorldCoordinate));
    Vec2 effectiveSize() const { return size.x == 0 && size.y == 0 ? object().size : size; }
};

class CircleCollider2D : public Collider2D {
public:
    TC_COMPONENT(CircleCollider2D)
    TC_FIELD(float, radius, .range(0, kMaxWorldCoordinate)) = 0.5f;  // zero takes half the object's smaller UI side
};

class PolygonCollider2D : public Collider2D {
public:
    TC_COMPONENT(PolygonCollider2D)
    TC_CUSTOM_FIELD(std::vector<Vec2>, points, readPointList);  // local, counter-clockwise, at most 8 (Box2D's limit)
};

class EdgeCollider2D : public Collider2D {
public:
    TC_COMPONENT(EdgeCollider2D)
    TC_CUSTOM_FIELD(std::vector<Vec2>, points, readPointList);  // a chain of segments, local
};

enum class BodyType { Dynamic, Kinematic, Static };

// A body for the colliders on its object and below. Velocities are in world units per second,
// angles in degrees; the centre of mass is a point in the object's own (scaled) space.
class Rigidbody2D : public Component {
public:
    TC_COMPONENT(Rigidbody2D)
    ~Rigidbody2D() override;
    TC_FIELD(int, bodyType, .oneOf({"Dynamic", "Kinematic", "Static"})) = int(BodyType::Dynamic);  // BodyType
    TC_FIELD(float, gravityScale, .range(-100, 100)) = 1;
    TC_FIELD(float, mass, .range(0, 1e6)) = 0;  // 0: from the colliders' density
    TC_FIELD(float, linearDrag, .range(0, 1e3)) = 0;
    TC_FIELD(float, angularDrag, .range(0, 1e3)) = 0.05f;
    TC_FIELD(bool, freezeRotation) = false;
    TC_FIELD(bool, simulated) = true;
    TC_FIELD_NAMED("velocity", Vec2, initialVelocity, .range(-1e4, 1e4));  // the velocity out of the world; a body starts with it

    BodyType type() const { return BodyType(bodyType); }
    void setBodyType(BodyType t);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degPerSec);
    Vec2 centerOfMass() const;      // local
    void setCenterOfMass(Vec2 local);
    Vec2 worldCenterOfMass() const;
    void addForce(Vec2 f);
    void addForceImpulse(Vec2 impulse);
    void addTorque(float torque);
    float getMass() const;
    void setPosition(Vec2 p);   // moves the body (and object) now
    void setRotation(float deg);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class physics_detail::WorldImpl;
    b2Body* body_ = nullptr;  // owned by the physics world, while this is in it
    physics_detail::BodyRecord* record_ = nullptr;
    bool hasCustomCenter_ = false;
    Vec2 customCenter_;
};

struct JointMotor2D {
    float motorSpeed = 0;      // degrees per second
    float maxMotorTorque = 10000;
};

// A wheel on a suspension, placed on the car: joins this object's body (the car) to
// `connectedBody` (the wheel). The motor drives the wheel's spin relative to the car; a positive
// speed turns it counter-clockwise, so a wheel under a car going right turns at a negative speed.
// Anchors are points in the owning object's own (scaled) space. A zero suspension frequency
// holds the axle rigid.
class WheelJoint2D : public Component {
public:
    TC_COMPONENT(WheelJoint2D)
    ~WheelJoint2D() override;
    TC_FIELD(Ref<Rigidbody2D>, connectedBody);
    TC_FIELD(Vec2, anchor);           // local to this object
    TC_FIELD(Vec2, connectedAnchor);  // local to the connected body
    TC_FIELD(bool, autoConfigureConnectedAnchor) = true;
    TC_FIELD(bool, useMotor) = false;
    TC_CUSTOM_FIELD(JointMotor2D, motor, readJointMotor);
    TC_FIELD(float, suspensionFrequency, .range(0, 1e3)) = 2;
    TC_FIELD(float, suspensionDamping, .range(0, 1e3)) = 0.7f;
    TC_FIELD(float, suspensionAngle) = 90;  // degrees

    void setMotor(JointMotor2D m);
    void setUseMotor(bool on);
    float jointSpeed() const;  // degrees per second
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Box2D's joint while both bodies are in the world, else null (read it, never set it).
    b2WheelJoint* joint = nullptr;

private:
    friend class physics_detail::WorldImpl;
    bool inWorld_ = false;  // on the world's joint list, with or without a Box2D joint yet
};

// The world's 2D physics over Box2D. Contacts between two non-dynamic colliders (a dragged UI item
// over a static target) are found by the world itself, since Box2D does not pair such bodies.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    Vec2 gravity{0, -9.81f};

    // One fixed step: push moved transforms into bodies, step, write dynamic bodies back, deliver contacts.
    void step(float dt);
    // Pushes transform changes into bodies now (queries call it themselves).
    void syncTransforms();

    // Queries see enabled colliders on active objects whose layer bit (1 << layer) is in the mask.
    // Results run from the most recently created collider to the oldest, so of two overlapping
    // UI colliders the one added later (normally drawn on top) comes first.
    Collider2D* overlapPoint(Vec2 p, uint32_t layerMask = 0xffffffffu);
    std::vector<Collider2D*> overlapPointAll(Vec2 p, uint32_t layerMask = 0xffffffffu);
    Collider2D* overlapCircle(Vec2 c, float r, uint32_t layerMask = 0xffffffffu);
    std::vector<Collider2D*> overlapCircleAll(Vec2 c, float r, uint32_t layerMask = 0xffffffffu);

    // The bench's stopwatch: with timeSteps set, stepSeconds sums the time spent in step().
    bool timeSteps = false;
    double stepSeconds = 0;

    // Bodies and fixtures in the Box2D world (tools and tests).
    int bodyCount() const;
    int fixtureCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class WheelJoint2D;
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace tc
