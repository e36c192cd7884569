// The collider, body and joint components: they join the physics world while enabled on an active
// object, and read and steer their Box2D counterparts.
#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/content/readers.h"
#include "platform/physics_impl.h"
#include "platform/world.h"

namespace tc {

using physics_detail::WorldImpl;

namespace {
// Counts up for each collider made and is never lowered, so the first gets 1 and a destroyed
// collider's number is not handed out again.
uint64_t g_colliderCount = 0;
}  // namespace

// ------------------------------------------------------------------------------------ colliders

Collider2D::Collider2D() : creationOrder_(++g_colliderCount) {}
// A collider deleted while it still has a record must leave the world here, or the record would
// keep a pointer to freed memory.
Collider2D::~Collider2D() {
    if (record_) world().physics().impl_->remove(*this);
}
void Collider2D::onEnable() { world().physics().impl_->add(*this); }
void Collider2D::onDisable() { world().physics().impl_->remove(*this); }
// Queued events hold raw collider pointers. They are purged after the removal, so an event queued
// by the removal itself would go too.
void Collider2D::onDestroy() {
    world().physics().impl_->remove(*this);
    world().physics().impl_->forgetEvents(this);
}
// In the world the record answers, and gives null for a static collider. Outside it the search
// climbs from the object itself, passing over disabled bodies to look further up.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (record_) return record_->body->rb;
    for (const Object* p = &object(); p; p = p->parent())
        if (auto* rb = p->get<Rigidbody2D>(); rb && rb->enabled()) return rb;
    return nullptr;
}
bool Collider2D::overlapPoint(Vec2 p) const {
    if (!record_) return false;
    world().physics().syncTransforms();
    // The sync runs in between, so the record is checked again before it is dereferenced.
    if (!record_) return false;
    const b2Transform& xf = WorldImpl::testTransform(*record_);
    // One hit is enough, since a wide polygon is split over several fixtures. Box2D's edge shapes
    // contain no points, so an edge collider gives false.
    for (auto* f : record_->fixtures)
        if (f->GetShape()->TestPoint(xf, physics_detail::toB2(p))) return true;
    return false;
}

// Returns an empty string on success. Keys are stored as they are read, so a key left out keeps
// its value, and keys before a bad one may already have changed the motor.
std::string readJointMotor(JointMotor2D& motor, const nlohmann::json& v, ContentResolver&) {
    if (!v.is_object()) return "expected an object {\"motorSpeed\":…, \"maxMotorTorque\":…}";
    for (auto& [k, x] : v.items()) {
        if (!x.is_number()) return "\"" + k + "\" must be a number";
        std::string e;
        if (k == "motorSpeed") e = contentNumber(x, motor.motorSpeed, -1e5, 1e5);
        else if (k == "maxMotorTorque") e = contentNumber(x, motor.maxMotorTorque, 0, 1e9);
        else return "unknown motor field \"" + k + "\"";
        if (!e.empty()) return "\"" + k + "\": " + e;
    }
    return "";
}

std::string readPointList(std::vector<Vec2>& points, const nlohmann::json& j, ContentResolver&) {
    if (!j.is_array()) return "expected a list of [x, y] points";
    if (j.size() > kMaxColliderPoints) return "at most " + std::to_string(kMaxColliderPoints) + " points";
    // Points gather in a local list, so a bad entry leaves the field's old points untouched.
    std::vector<Vec2> pts;
    for (auto& p : j) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return "each point must be [x, y]";
        Vec2 v;
        if (auto e = contentNumber(p[0], v.x); !e.empty()) return e;
        if (auto e = contentNumber(p[1], v.y); !e.empty()) return e;
        pts.push_back(v);
    }
    points = std::move(pts);
    return "";
}

// Reduces each collider type to local points plus a radius, then checks their extent in world
// space. An empty string means no problem.
std::string Collider2D::worldProblem() const {
    const Collider2D& c = *this;
    std::vector<Vec2> local;
    float radius = 0;
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        Vec2 h = box->effectiveSize() * 0.5f;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        Vec2 sz = c.object().size;
        // The same fallback as addCircle, so the check measures the circle that would be built.
        radius = circle->radius > 0 ? circle->radius : 0.5f * std::min(sz.x, sz.y);
        local = {{0, 0}};
    } else if (auto* poly = dynamic_cast<const PolygonCollider2D*>(&c)) {
        local = poly->points;
    } else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&c)) {
        local = edge->points;
    }
    if (local.size() > kMaxColliderPoints) return "a collider has at most " + std::to_string(kMaxColliderPoints) + " points";
    Affine m = c.object().worldMatrix();
    Vec2 sc = m.scale();
    // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale
    // (2, 3) gives 1.5.
    double r = double(radius) * std::max(std::fabs(sc.x), std::fabs(sc.y));
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (Vec2 p : local) {
        Vec3 w = m.apply(Vec3(p + c.offset));
        double q[2] = {w.x, w.y};
        for (int i = 0; i < 2; ++i) {
            // NaN compares false with everything, so the limit test alone would let it through.
            if (!std::isfinite(q[i]) || std::fabs(q[i]) + r > kMaxWorldCoordinate)
                return "the collider reaches outside the world (±" + std::to_string(int(kMaxWorldCoordinate)) + " world units)";
            // The radius widens the bounds on both sides: a centre at 10 with radius 1.5 spans 8.5
            // to 11.5.
            lo[i] = std::min(lo[i], q[i] - r);
            hi[i] = std::max(hi[i], q[i] + r);
        }
    }
    if (!local.empty() && (hi[0] - lo[0] > kMaxWorldSize || hi[1] - lo[1] > kMaxWorldSize))
        return "the collider is larger than " + std::to_string(int(kMaxWorldSize)) + " world units";
    return "";
}

// ------------------------------------------------------------------------------------ bodies

using physics_detail::fromB2;
using physics_detail::toB2;

Rigidbody2D::~Rigidbody2D() {
    if (record_) world().physics().impl_->removeBody(*this);
}
void Rigidbody2D::setBodyType(BodyType t) {
    bodyType = int(t);
    if (record_) world().physics().impl_->syncBodySettings(*record_);
}
// Box2D holds the live velocity while there is a body; the field is read and written only without
// one.
Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : initialVelocity; }
void Rigidbody2D::setVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(toB2(v));
    else initialVelocity = v;
}
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : 0; }
// Without a body the value is dropped, as no field keeps it.
void Rigidbody2D::setAngularVelocity(float degPerSec) {
    if (body_) body_->SetAngularVelocity(degPerSec * kDegToRad);
}
Vec2 Rigidbody2D::centerOfMass() const {
    if (hasCustomCenter_) return customCenter_;
    if (!body_) return {};
    b2Vec2 w = body_->GetWorldCenter();
    // Box2D's centre goes through world space to undo the object's scale as well: with the object
    // at (10, 0) and scale 2, a world centre of (11, 0) becomes (0.5, 0).
    return object().worldMatrix().inverse().apply(Vec3(w.x, w.y, 0)).xy();
}
// From here on applyMass uses this centre instead of the one from the colliders, and works out the
// inertia about it.
void Rigidbody2D::setCenterOfMass(Vec2 local) {
    hasCustomCenter_ = true;
    customCenter_ = local;
    if (record_) WorldImpl::applyMass(*record_);
}
// Without a body this is the custom centre, or the object's origin if none was set.
Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (body_) return fromB2(body_->GetWorldCenter());
    return object().worldMatrix().apply(Vec3(centerOfMass())).xy();
}
void Rigidbody2D::addForce(Vec2 f) {
    // Box2D gathers forces until its next step; true wakes a sleeping body, which would otherwise
    // ignore the force.
    if (body_) body_->ApplyForceToCenter(toB2(f), true);
}
void Rigidbody2D::addForceImpulse(Vec2 impulse) {
    // An impulse changes the velocity at once: 6 on a mass of 2 adds 3 units per second.
    if (body_) body_->ApplyLinearImpulseToCenter(toB2(impulse), true);
}
void Rigidbody2D::addTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}
float Rigidbody2D::getMass() const {
    // Box2D reports zero mass for static and kinematic bodies, so those fall through to the field.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass > 0 ? mass : 0;
}
void Rigidbody2D::setPosition(Vec2 p) {
    Object& o = object();
    // Keeps z, which the physics does not use.
    o.setPosition(Vec3(p.x, p.y, o.position().z));
    if (record_) world().physics().syncTransforms();
}
void Rigidbody2D::setRotation(float deg) {
    object().setRotation(deg);
    if (record_) world().physics().syncTransforms();
}
void Rigidbody2D::onEnable() { world().physics().impl_->addBody(*this); }
void Rigidbody2D::onDisable() { world().physics().impl_->removeBody(*this); }
void Rigidbody2D::onDestroy() { world().physics().impl_->removeBody(*this); }

// ------------------------------------------------------------------------------------ joints

WheelJoint2D::~WheelJoint2D() {
    // Tests inWorld_ rather than joint, because a joint still waiting for its bodies is on the
    // world's list too.
    if (inWorld_) world().physics().impl_->removeJoint(*this);
}
void WheelJoint2D::setMotor(JointMotor2D m) {
    motor = m;
    // syncJoint also tries to create a missing Box2D joint, then passes on only the motor values
    // that differ.
    if (inWorld_) world().physics().impl_->syncJoint(*this);
}
void WheelJoint2D::setUseMotor(bool on) {
    useMotor = on;
    if (inWorld_) world().physics().impl_->syncJoint(*this);
}
// The connected body's spin minus this one's, turned from radians to degrees; 0 while the joint
// waits for a body.
float WheelJoint2D::jointSpeed() const { return joint ? joint->GetJointAngularSpeed() / kDegToRad : 0; }
void WheelJoint2D::onEnable() { world().physics().impl_->addJoint(*this); }
void WheelJoint2D::onDisable() { world().physics().impl_->removeJoint(*this); }
void WheelJoint2D::onDestroy() { world().physics().impl_->removeJoint(*this); }

}  // namespace tc
