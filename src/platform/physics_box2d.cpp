// What the components become in Box2D: fixtures built from collider shapes, a body's mass from its
// colliders, wheel joints between two bodies.
#include <algorithm>
#include <cmath>

#include "platform/physics_impl.h"

namespace tc::physics_detail {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Near-duplicate points welded into one (Box2D rejects them), in x then y order.
std::vector<Vec2> weldedSorted(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vec2> weld;
    for (Vec2 p : pts)
        if (std::none_of(weld.begin(), weld.end(), [&](Vec2 q) { return (p - q).length() < b2_linearSlop; })) weld.push_back(p);
    return weld;
}

// Convex hull, counter-clockwise; empty when the points enclose no area.
std::vector<Vec2> convexHull(std::vector<Vec2> pts) {
    std::vector<Vec2> weld = weldedSorted(std::move(pts));
    if (weld.size() < 3) return {};
    std::vector<Vec2> h(weld.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < weld.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], weld[i]) <= 0) --k;
        h[k++] = weld[i];
    }
    for (size_t i = weld.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], weld[i]) <= 0) --k;
        h[k++] = weld[i];
    }
    h.resize(k - 1);
    if (h.size() < 3) return {};
    float area = 0;
    for (size_t i = 1; i + 1 < h.size(); ++i) area += cross(h[0], h[i], h[i + 1]);
    if (area < 1e-6f) return {};
    return h;
}

Affine poseMatrix(const Pose& p) { return Affine::trs({p.x, p.y, 0}, p.deg, {1, 1, 1}); }

// A point of the collider's own space in its body's frame, as the fixtures are built.
b2Vec2 inBodyFrame(const ColliderRecord& r, Vec2 p) { return toB2(r.rel.apply(Vec3(p + r.collider->offset)).xy()); }

// One shape's mass part: mass, centroid in the body frame, inertia about the centroid.
struct MassPart {
    double m, x, y, i;
};

bool massPart(const b2Shape& shape, float density, MassPart& part) {
    b2MassData md;
    shape.ComputeMass(&md, density);
    if (!(md.mass > 0)) return false;
    b2MassData own = md;
    if (auto* poly = dynamic_cast<const b2PolygonShape*>(&shape)) {
        b2PolygonShape moved = *poly;
        for (int k = 0; k < moved.m_count; ++k) moved.m_vertices[k] -= md.center;
        moved.ComputeMass(&own, density);
    } else if (auto* circle = dynamic_cast<const b2CircleShape*>(&shape)) {
        b2CircleShape moved = *circle;
        moved.m_p.SetZero();
        moved.ComputeMass(&own, density);
    }
    part = {md.mass, md.center.x, md.center.y, std::max(0.0, double(own.I))};
    return true;
}

}  // namespace

// ------------------------------------------------------------------------------------ fixtures

void WorldImpl::addShape(ColliderRecord& r, const b2Shape& s) {
    const Collider2D& c = *r.collider;
    b2FixtureDef def;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.density = 0;  // the body's mass is worked out by applyMass
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    def.shape = &s;
    r.fixtures.push_back(r.body->body->CreateFixture(&def));
    box2dBuffered_ = true;
}

// Box2D takes at most 8 vertices: wider hulls become a fan of pieces sharing vertex 0.
void WorldImpl::addPolygon(ColliderRecord& r, const std::vector<Vec2>& ownPoints) {
    std::vector<Vec2> pts;
    for (Vec2 p : ownPoints) pts.push_back(fromB2(inBodyFrame(r, p)));
    std::vector<Vec2> hull = convexHull(pts);
    if (hull.empty()) return;
    for (size_t start = 1; start + 1 < hull.size(); start += b2_maxPolygonVertices - 2) {
        b2Vec2 v[b2_maxPolygonVertices];
        int n = 0;
        v[n++] = toB2(hull[0]);
        for (size_t i = start; i < hull.size() && n < b2_maxPolygonVertices; ++i) v[n++] = toB2(hull[i]);
        float area = 0;
        for (int i = 1; i + 1 < n; ++i) area += b2Cross(v[i] - v[0], v[i + 1] - v[0]);
        if (area < 1e-5f) continue;  // a sliver Box2D would refuse
        b2PolygonShape s;
        s.Set(v, n);
        addShape(r, s);
    }
}

void WorldImpl::addCircle(ColliderRecord& r, const CircleCollider2D& circle) {
    Vec2 sz = circle.object().size;
    float radius = circle.radius > 0 ? circle.radius : 0.5f * std::min(sz.x, sz.y);
    r.builtRadius = circle.radius;
    Vec2 sc = r.rel.scale();
    float world = radius * std::max(sc.x, sc.y);
    if (world <= b2_linearSlop) return;
    b2CircleShape s;
    s.m_p = inBodyFrame(r, {0, 0});
    s.m_radius = world;
    addShape(r, s);
}

// Two-sided segments: a ground line stops things from either side.
void WorldImpl::addEdges(ColliderRecord& r, const std::vector<Vec2>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        b2Vec2 p1 = inBodyFrame(r, points[i]), p2 = inBodyFrame(r, points[i + 1]);
        if (b2Distance(p1, p2) < b2_linearSlop) continue;
        b2EdgeShape s;
        s.SetTwoSided(p1, p2);
        addShape(r, s);
    }
}

void WorldImpl::addShapes(ColliderRecord& r) {
    Collider2D& c = *r.collider;
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) {
        Vec2 size = box->effectiveSize();
        r.builtSize = size;
        Vec2 h = size * 0.5f;
        addPolygon(r, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    } else if (auto* circle = dynamic_cast<CircleCollider2D*>(&c)) {
        addCircle(r, *circle);
    } else if (auto* poly = dynamic_cast<PolygonCollider2D*>(&c)) {
        r.builtPoints = poly->points;
        addPolygon(r, poly->points);
    } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(&c)) {
        r.builtPoints = edge->points;
        addEdges(r, edge->points);
    }
}

void WorldImpl::buildFixtures(ColliderRecord& r) {
    ownPairs_.drop(r);
    for (auto* f : r.fixtures) r.body->body->DestroyFixture(f);
    r.fixtures.clear();
    Collider2D& c = *r.collider;
    c.shapeDirty_ = false;
    r.rel = poseMatrix(r.body->pose).inverse() * r.world;
    r.builtSize = c.object().size;
    r.builtOffset = c.offset;
    addShapes(r);
    r.builtTrigger = c.isTrigger;
    r.childCount = 0;
    for (auto* f : r.fixtures) r.childCount += uint32_t(f->GetShape()->GetChildCount());
    applyMass(*r.body);
    ownPairs_.place(r, OwnPairs::Retest::Always);
    if (box2dSteps_) wakeAround(r);
}

bool WorldImpl::shapeChanged(const ColliderRecord& r) {
    const Collider2D& c = *r.collider;
    if (c.shapeDirty_ || !(c.offset == r.builtOffset)) return true;
    switch (r.shape) {
        case ShapeKind::Box: return !(static_cast<const BoxCollider2D&>(c).effectiveSize() == r.builtSize);
        case ShapeKind::Circle: {
            float radius = static_cast<const CircleCollider2D&>(c).radius;
            return radius != r.builtRadius || (radius <= 0 && !(c.object().size == r.builtSize));
        }
        case ShapeKind::Polygon: return static_cast<const PolygonCollider2D&>(c).points != r.builtPoints;
        case ShapeKind::Edge: return static_cast<const EdgeCollider2D&>(c).points != r.builtPoints;
        default: return false;
    }
}

// Box2D leaves the contacts of sleeping bodies alone: a body resting where a collider appears must
// wake to notice it.
void WorldImpl::wakeAround(ColliderRecord& r) {
    struct Waker : b2QueryCallback {
        b2Body* self = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self && f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = r.body->body;
    for (auto* f : r.fixtures)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world_.QueryAABB(&waker, f->GetAABB(i));
}

// ------------------------------------------------------------------------------------ mass

// The body's mass from its colliders' densities, then its own mass and centre when set. Fixtures
// carry no density, so Box2D never sums them itself: it does so in float about the body's origin,
// and a collider far from that origin leaves it an inertia of zero or less, which it asserts on.
// Here each shape's inertia is taken about its own centroid and summed in double.
void WorldImpl::applyMass(BodyRecord& b) {
    if (!b.rb || b.body->GetType() != b2_dynamicBody) return;
    Rigidbody2D& rb = *b.rb;
    std::vector<MassPart> parts;
    double m = 0, cx = 0, cy = 0;
    for (ColliderRecord* r : b.colliders) {
        float density = r->collider->density;
        if (!(density > 0)) continue;
        for (b2Fixture* f : r->fixtures)
            if (MassPart part; massPart(*f->GetShape(), density, part)) {
                parts.push_back(part);
                m += part.m;
                cx += part.m * part.x;
                cy += part.m * part.y;
            }
    }
    if (m > 0) {
        cx /= m;
        cy /= m;
    }
    if (rb.hasCustomCenter_) {
        b2Vec2 c = b.body->GetLocalPoint(toB2(b.object->worldMatrix().apply(Vec3(rb.customCenter_)).xy()));
        cx = c.x;
        cy = c.y;
    }
    double inertia = 0;  // about (cx, cy)
    for (auto& p : parts) inertia += p.i + p.m * ((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy));
    double newMass = rb.mass > 0 ? rb.mass : (m > 0 ? m : 1);
    if (m > 0) inertia *= newMass / m;
    b2MassData md;
    md.mass = float(newMass);
    md.center.Set(float(cx), float(cy));
    // Box2D takes the inertia about the body's origin and subtracts mass × distance² again in
    // float: that must leave a clearly positive number, or the body does not turn at all.
    double shift = newMass * (cx * cx + cy * cy);
    md.I = inertia > 1e-9 && inertia > 1e-4 * shift ? float(inertia + shift) : 0;
    b.body->SetMassData(&md);
}

// ------------------------------------------------------------------------------------ joints

void WorldImpl::tryJoint(WheelJoint2D& j) {
    if (j.joint) return;
    Rigidbody2D* own = nearestBody(j.object());
    Rigidbody2D* other = j.connectedBody;
    if (!own || !other || !other->alive() || !other->record_ || own == other) return;
    b2Body* a = own->record_->body;
    b2Body* b = other->record_->body;
    b2Vec2 anchor = toB2(j.object().worldMatrix().apply(Vec3(j.anchor)).xy());
    float axisDeg = j.suspensionAngle + float(a->GetAngle() / kDegToRad);
    b2Vec2 axis(std::cos(axisDeg * kDegToRad), std::sin(axisDeg * kDegToRad));
    b2WheelJointDef def;
    def.Initialize(a, b, anchor, axis);
    if (j.autoConfigureConnectedAnchor) {
        j.connectedAnchor = other->object().worldMatrix().inverse().apply(Vec3(fromB2(anchor))).xy();
    } else {
        def.localAnchorB = b->GetLocalPoint(toB2(other->object().worldMatrix().apply(Vec3(j.connectedAnchor)).xy()));
    }
    def.enableMotor = j.useMotor;
    def.motorSpeed = j.motor.motorSpeed * kDegToRad;
    def.maxMotorTorque = j.motor.maxMotorTorque;
    if (j.suspensionFrequency > 0) {
        b2LinearStiffness(def.stiffness, def.damping, j.suspensionFrequency, j.suspensionDamping, a, b);
    } else {
        def.enableLimit = true;
        def.lowerTranslation = def.upperTranslation = 0;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint = static_cast<b2WheelJoint*>(world_.CreateJoint(&def));
}

void WorldImpl::syncJoint(WheelJoint2D& j) {
    tryJoint(j);
    b2WheelJoint* wj = j.joint;
    if (!wj) return;
    if (wj->IsMotorEnabled() != j.useMotor) wj->EnableMotor(j.useMotor);
    float speed = j.motor.motorSpeed * kDegToRad;
    if (wj->GetMotorSpeed() != speed) wj->SetMotorSpeed(speed);
    if (wj->GetMaxMotorTorque() != j.motor.maxMotorTorque) wj->SetMaxMotorTorque(j.motor.maxMotorTorque);
}

}  // namespace tc::physics_detail
