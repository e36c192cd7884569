// Placeholder until the Box2D world lands: colliders register nowhere and queries find nothing.
#include "platform/physics.h"

namespace tc {
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld(World&) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}
void PhysicsWorld::syncTransforms() {}
Collider2D* PhysicsWorld::overlapPoint(Vec2, uint32_t) { return nullptr; }
std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2, uint32_t) { return {}; }
Collider2D* PhysicsWorld::overlapCircle(Vec2, float, uint32_t) { return nullptr; }
std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2, float, uint32_t) { return {}; }
void PhysicsWorld::addCollider(Collider2D&) {}
void PhysicsWorld::removeCollider(Collider2D&) {}
void PhysicsWorld::addBody(Rigidbody2D&) {}
void PhysicsWorld::removeBody(Rigidbody2D&) {}
void PhysicsWorld::addJoint(WheelJoint2D&) {}
void PhysicsWorld::removeJoint(WheelJoint2D&) {}
void Collider2D::onEnable() {}
void Collider2D::onDisable() {}
void Collider2D::onDestroy() {}
Rigidbody2D* Collider2D::attachedRigidbody() const { return object().getInParent<Rigidbody2D>(); }
bool Collider2D::overlapPoint(Vec2) const { return false; }
Vec2 BoxCollider2D::effectiveSize() const { return size.x == 0 && size.y == 0 ? object().size : size; }
void Rigidbody2D::setBodyType(BodyType t) { bodyType = int(t); }
Vec2 Rigidbody2D::velocity() const { return {}; }
void Rigidbody2D::setVelocity(Vec2) {}
float Rigidbody2D::angularVelocity() const { return 0; }
void Rigidbody2D::setAngularVelocity(float) {}
Vec2 Rigidbody2D::centerOfMass() const { return {}; }
void Rigidbody2D::setCenterOfMass(Vec2) {}
Vec2 Rigidbody2D::worldCenterOfMass() const { return {}; }
void Rigidbody2D::addForce(Vec2) {}
void Rigidbody2D::addForceImpulse(Vec2) {}
void Rigidbody2D::addTorque(float) {}
float Rigidbody2D::getMass() const { return 1; }
void Rigidbody2D::setPosition(Vec2) {}
void Rigidbody2D::setRotation(float) {}
void Rigidbody2D::onEnable() {}
void Rigidbody2D::onDisable() {}
void Rigidbody2D::onDestroy() {}
void WheelJoint2D::setMotor(JointMotor2D m) { motor = m; }
void WheelJoint2D::setUseMotor(bool on) { useMotor = on; }
float WheelJoint2D::jointSpeed() const { return 0; }
void WheelJoint2D::onEnable() {}
void WheelJoint2D::onDisable() {}
void WheelJoint2D::onDestroy() {}
}  // namespace tc
