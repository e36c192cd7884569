// The 2D physics over Box2D 2.4.
//
// Every collider becomes fixtures on a Box2D body: the body of the nearest Rigidbody2D at or above
// its object, or a static body of its own that follows the object's transform. Shapes are built
// in the body's frame from the collider's local shape and the object's world transform, so the
// canvas scale (1/64) and any parent scaling are baked into the fixtures.
//
// Box2D never pairs two non-dynamic bodies, yet a dragged UI item (moved by its transform) must
// see the static and kinematic targets it touches. Such pairs are found here, in a grid of our
// own that holds only the colliders of non-dynamic bodies: after each step, every such collider
// that moved (or is new) is tested against it, and the touching set is kept per collider. Pairs
// with a dynamic body come from Box2D's contact listener. Both feed one queue of begin/end events
// delivered after the step.
//
// Nothing that did not move is looked at: the world lists the objects whose transform changed,
// and only their colliders and bodies are synced. While no body simulates (a care level), Box2D's
// world is not stepped at all and its copy of fixed bodies may lag behind; everything here reads
// our own transforms instead, and the lag is made up the moment a body starts simulating.
#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "platform/grid_broadphase.h"
#include "platform/inline_list.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc {

namespace physics_detail {

struct Pose {
    float x = 0, y = 0, deg = 0;
    friend bool operator==(const Pose& a, const Pose& b) { return a.x == b.x && a.y == b.y && a.deg == b.deg; }
};

struct ColliderRec;

struct BodyRec {
    b2Body* body = nullptr;
    Object* object = nullptr;
    Rigidbody2D* rb = nullptr;  // null: a static body owned by one collider
    InlineList<ColliderRec*, 1> colliders;
    Pose pose;                  // the object's pose the body was last placed at (or wrote back)
    b2Transform xf;             // that pose as a transform: what our own tests use
    b2Vec2 bodyPos;             // the Box2D body's transform when we last placed or read it
    float bodyAngle = 0;
    bool stale = false;         // Box2D's body still sits at an older pose
    bool syncQueued = false;
    bool fixed = true;          // enabled and not dynamic: its colliders pair in our own grid

    size_t index = 0;
};

// One child shape of a collider in our own grid.
struct Proxy {
    ColliderRec* rec;
    b2Fixture* fixture;
    int child;
    int32_t id;
    b2AABB box;        // tight, at the body's transform
    bool rect;         // an axis-aligned rectangle in the body's frame
    float skin;        // the polygon's radius around it
    b2AABB localCore;  // that rectangle, without the skin
};

// What a pair test reads of a shape in our own grid, kept dense by grid id: a moved item looks at
// its neighbours without chasing their records.
struct OwnShape {
    ColliderRec* rec = nullptr;
    const BodyRec* body = nullptr;
    b2Fixture* fixture = nullptr;
    int child = 0;
    bool rect = false;  // an axis-aligned rectangle in the world: `core` and `skin` are exact
    float skin = 0;
    b2AABB core;
};

struct ManualPair {
    ColliderRec* other;
    bool trigger;
};

enum class Shape { Box, Circle, Polygon, Edge, Other };

// What a moving collider reads every step comes first; what only a rebuild reads, last.
struct ColliderRec {
    Collider2D* collider = nullptr;
    BodyRec* body = nullptr;
    Shape shape = Shape::Other;
    bool builtTrigger = false;  // what the fixtures' sensor flags say
    bool queued = false;        // waiting for an own-overlap test
    bool syncQueued = false;
    Affine world;               // the collider's world matrix when last checked
    Vec2 builtSize;             // box size or object size the shape was built from
    Vec2 builtOffset;
    InlineList<Proxy, 1> proxies;         // in our own grid while its body is enabled and not dynamic
    InlineList<ManualPair, 2> touching;   // own-overlap pairs (both bodies non-dynamic)
    size_t childCount = 0;      // child shapes over all fixtures
    float builtRadius = 0;
    Affine rel;                 // collider space -> body frame, as the fixtures were built
    std::vector<b2Fixture*> fixtures;
    std::vector<Vec2> builtPoints;
    size_t index = 0;
};

// The colliders and bodies whose transform comes from one object.
struct ObjectNode {
    InlineList<ColliderRec*, 2> colliders;
    InlineList<BodyRec*, 1> bodies;
};

}  // namespace physics_detail

using namespace physics_detail;

namespace {

uint64_t g_colliderSerial = 0;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// The pose a body takes from an object: world position and the summed rotation, which is what
// Object::rotation()/setRotation() speak.
Pose poseOf(const Object& o) {
    Affine w = o.worldMatrix();
    return {w.tx, w.ty, o.rotation()};
}

// The transform Box2D gives a body placed at a pose (SetTransform computes it the same way; an
// unturned pose gives sin 0 = 0 and cos 0 = 1 without asking).
b2Transform transformOf(const Pose& p) {
    b2Rot q;
    if (p.deg == 0) q.SetIdentity();
    else q.Set(p.deg * kDegToRad);
    return b2Transform(b2Vec2(p.x, p.y), q);
}

// A polygon that is an axis-aligned rectangle in its body's frame, as its core without the skin.
bool axisAlignedRect(const b2Shape& s, b2AABB& core) {
    if (s.GetType() != b2Shape::e_polygon) return false;
    const auto& poly = static_cast<const b2PolygonShape&>(s);
    if (poly.m_count != 4) return false;
    const b2Vec2* v = poly.m_vertices;
    for (int i = 0; i < 4; ++i) {
        const b2Vec2 &a = v[i], &b = v[(i + 1) % 4];
        if (a.x != b.x && a.y != b.y) return false;
    }
    core.lowerBound = b2Min(b2Min(v[0], v[1]), b2Min(v[2], v[3]));
    core.upperBound = b2Max(b2Max(v[0], v[1]), b2Max(v[2], v[3]));
    return true;
}

// Box2D's overlap test for two world-aligned rectangles with skins, decided without its distance
// routine where the answer is clear: cores that meet overlap; cores apart along one axis only are
// that gap apart, which the skins bridge or not. Corners and gaps within a hair of the skins
// return -1 and go to Box2D, so the answer is always the one it gives.
int rectOverlap(const OwnShape& a, const OwnShape& b) {
    float gx = std::max(b.core.lowerBound.x - a.core.upperBound.x, a.core.lowerBound.x - b.core.upperBound.x);
    float gy = std::max(b.core.lowerBound.y - a.core.upperBound.y, a.core.lowerBound.y - b.core.upperBound.y);
    if (gx <= 0 && gy <= 0) return 1;
    if (gx > 0 && gy > 0) return -1;
    float gap = std::max(gx, gy), skins = a.skin + b.skin;
    float scale = std::max({1.0f, std::fabs(a.core.lowerBound.x), std::fabs(a.core.upperBound.x), std::fabs(a.core.lowerBound.y),
                            std::fabs(a.core.upperBound.y)});
    float hair = 1e-5f * scale;
    if (gap < skins - hair) return 1;
    if (gap > skins + hair) return 0;
    return -1;
}

bool ownOverlap(const OwnShape& a, const OwnShape& b) {
    if (a.rect && b.rect)
        if (int v = rectOverlap(a, b); v >= 0) return v == 1;
    return b2TestOverlap(a.fixture->GetShape(), a.child, b.fixture->GetShape(), b.child, a.body->xf, b.body->xf);
}

// Asks the cache for every line of *p, without waiting.
template <class T> void prefetchAll(const T* p) {
    for (size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(reinterpret_cast<const char*>(p) + at);
}
constexpr size_t kAhead = 4;

template <class T> void eraseValue(std::vector<T>& v, const T& x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }

Affine poseMatrix(const Pose& p) { return Affine::trs({p.x, p.y, 0}, p.deg, {1, 1, 1}); }

// The same matrix from the transform made of that pose, without computing its rotation again.
Affine poseMatrix(const b2Transform& xf) {
    Affine m;
    m.a = xf.q.c, m.b = xf.q.s, m.c = -xf.q.s, m.d = xf.q.c;
    m.tx = xf.p.x, m.ty = xf.p.y;
    return m;
}

bool sameMatrix(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool nearMatrix(const Affine& a, const Affine& b) {
    auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-4f * std::max(1.0f, std::max(std::fabs(p), std::fabs(q))); };
    return near(a.a, b.a) && near(a.b, b.b) && near(a.c, b.c) && near(a.d, b.d) && near(a.tx, b.tx) && near(a.ty, b.ty);
}

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull, counter-clockwise, with near-duplicate points welded (Box2D rejects them).
std::vector<Vec2> convexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vec2> weld;
    for (Vec2 p : pts)
        if (std::none_of(weld.begin(), weld.end(), [&](Vec2 q) { return (p - q).length() < b2_linearSlop; })) weld.push_back(p);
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

// Rigidbody2D::rec_ is set while its body is in the world.
Rigidbody2D* nearestBody(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        for (auto& c : p->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->alive() && rb->rec_) return rb;
    return nullptr;
}

b2BodyType b2TypeOf(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        default: return b2_staticBody;
    }
}

}  // namespace

// ------------------------------------------------------------------------------------ world

struct PhysicsWorld::Impl : b2ContactListener, b2DestructionListener {
    struct Event {
        Collider2D* a;
        Collider2D* b;
        bool begin;
        bool trigger;
        Vec2 point;
        Vec2 velA, velB;
    };
    struct PairKey {
        ColliderRec* a;
        ColliderRec* b;
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.a) * 31 + std::hash<const void*>()(k.b);
        }
    };
    struct BoxPair {
        int count = 0;
        bool trigger = false;
    };

    World& owner;
    b2World world{b2Vec2(0, -9.81f)};
    RecordPool<BodyRec> bodyPool;
    RecordPool<ColliderRec> colliderPool;
    RecordPool<ObjectNode> nodePool;
    std::vector<BodyRec*> bodies;
    std::vector<ColliderRec*> colliders;
    std::vector<WheelJoint2D*> joints;  // registered; those without a Box2D joint wait for their bodies
    std::unordered_map<PairKey, BoxPair, PairHash> boxPairs;
    std::vector<Event> events, delivering;

    GridBroadphase grid;                    // colliders of enabled non-dynamic bodies, for our own pairs
    std::vector<OwnShape> ownShapes;        // by grid id
    std::vector<BodyRec*> rigid;            // bodies of Rigidbody2D components (few)
    std::vector<BodyRec*> staleBodies;      // placed while Box2D was idle
    std::vector<BodyRec*> bodySync;         // to place again from their objects
    std::vector<ColliderRec*> colliderSync; // to check for a new place or shape
    std::vector<ColliderRec*> testQueue;    // to test against the grid after the step
    std::vector<std::pair<uint64_t, ColliderRec*>> testOrder;  // scratch: the queue by body and place
    std::vector<ColliderRec*> found;        // scratch for one own test
    bool boxLive = false;                   // some body simulates: Box2D steps and is kept current
    bool boxPending = false;                // Box2D's broadphase has buffered work to clear

    explicit Impl(World& w) : owner(w) {
        world.SetContactListener(this);
        world.SetDestructionListener(this);
    }

    // ---- contact listener (pairs with a dynamic body)

    static ColliderRec* recOf(b2Fixture* f) { return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer); }

    static PairKey keyOf(ColliderRec* a, ColliderRec* b) {
        return a->collider->serial_ < b->collider->serial_ ? PairKey{a, b} : PairKey{b, a};
    }

    void BeginContact(b2Contact* contact) override {
        ColliderRec* a = recOf(contact->GetFixtureA());
        ColliderRec* b = recOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        auto& p = boxPairs[keyOf(a, b)];
        if (p.count++ > 0) return;
        p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        Vec2 point = centreOf(*b);
        if (!p.trigger && contact->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            point = fromB2(wm.points[0]);
        }
        queue(*a, *b, true, p.trigger, point);
    }

    void EndContact(b2Contact* contact) override {
        ColliderRec* a = recOf(contact->GetFixtureA());
        ColliderRec* b = recOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        auto it = boxPairs.find(keyOf(a, b));
        if (it == boxPairs.end()) return;
        if (--it->second.count > 0) return;
        bool trigger = it->second.trigger;
        boxPairs.erase(it);
        queue(*a, *b, false, trigger, centreOf(*b));
    }

    // ---- destruction listener: Box2D drops joints with their bodies

    void SayGoodbye(b2Joint* j) override {
        auto* wj = reinterpret_cast<WheelJoint2D*>(j->GetUserData().pointer);
        if (wj) wj->joint = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}

    // ---- events

    static Vec2 centreOf(const ColliderRec& r) {
        if (!r.body->rb && !r.proxies.empty()) {
            // A static body of its own: Box2D's boxes are the ones in our grid, made the same way
            // from the same transform, and those are at hand.
            b2AABB box = r.proxies[0].box;
            for (const Proxy& p : r.proxies) box.Combine(p.box);
            return fromB2(box.GetCenter());
        }
        if (r.fixtures.empty()) return r.body->stale ? fromB2(r.body->xf.p) : fromB2(r.body->body->GetPosition());
        auto boxOf = [&](b2Fixture* f, int i) {
            if (!r.body->stale) return f->GetAABB(i);
            b2AABB b;
            f->GetShape()->ComputeAABB(&b, r.body->xf, i);
            return b;
        };
        b2AABB box = boxOf(r.fixtures[0], 0);
        for (auto* f : r.fixtures)
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(boxOf(f, i));
        return fromB2(box.GetCenter());
    }

    // The transform our own tests see: ours for non-dynamic bodies, Box2D's for the simulated.
    static const b2Transform& testTransform(const ColliderRec& r) {
        return r.body->body->GetType() == b2_dynamicBody ? r.body->body->GetTransform() : r.body->xf;
    }

    void queue(ColliderRec& a, ColliderRec& b, bool begin, bool trigger, Vec2 point) {
        // Hooks reach only objects that are both active; a pair that ends because one side went
        // inactive (or is being torn down) has nobody to tell.
        if (!bothActive(a.collider, b.collider)) return;
        events.push_back({a.collider, b.collider, begin, trigger, point, velocityOf(*a.body), velocityOf(*b.body)});
    }

    // A static body of a collider's own never moves by velocity: no need to ask Box2D.
    static Vec2 velocityOf(const BodyRec& b) { return b.rb ? fromB2(b.body->GetLinearVelocity()) : Vec2{}; }

    void forgetEvents(Collider2D* c) {
        for (auto* list : {&events, &delivering})
            for (auto& e : *list)
                if (e.a == c || e.b == c) e.a = e.b = nullptr;
    }

    static bool bothActive(const Collider2D* a, const Collider2D* b) {
        return a && b && a->alive() && b->alive() && a->object().activeInHierarchy() && b->object().activeInHierarchy();
    }

    // Each side's object hears about the other; every component, enabled or not.
    void deliver(size_t i) {
        for (int side = 0; side < 2; ++side) {
            const Event& e = delivering[i];
            Collider2D* self = side == 0 ? e.a : e.b;
            Collider2D* other = side == 0 ? e.b : e.a;
            if (!bothActive(self, other)) return;
            Collision2D col;
            col.collider = other;
            col.otherCollider = self;
            col.other = &other->object();
            col.point = e.point;
            col.relativeVelocity = side == 0 ? e.velA - e.velB : e.velB - e.velA;
            bool begin = e.begin, trigger = e.trigger;
            Object& o = self->object();
            size_t n = o.components().size();
            for (size_t k = 0; k < n && k < o.components().size(); ++k) {
                Component* c = o.components()[k].get();
                if (!c->alive()) continue;
                if (!bothActive(self, other)) return;
                if (trigger) begin ? c->onTriggerEnter(*other) : c->onTriggerExit(*other);
                else begin ? c->onCollisionEnter(col) : c->onCollisionExit(col);
            }
        }
    }

    void deliverAll() {
        delivering.swap(events);  // both keep their storage from step to step
        for (size_t i = 0; i < delivering.size(); ++i) deliver(i);
        delivering.clear();
    }

    // ---- bodies

    BodyRec* makeBody(Object& o, Rigidbody2D* rb) {
        BodyRec* rec = bodyPool.make();
        rec->object = &o;
        rec->rb = rb;
        rec->pose = poseOf(o);
        rec->xf = transformOf(rec->pose);
        b2BodyDef def;
        def.type = rb ? b2TypeOf(rb->type()) : b2_staticBody;
        def.position.Set(rec->pose.x, rec->pose.y);
        def.angle = rec->pose.deg * kDegToRad;
        if (rb) {
            def.linearVelocity = toB2(rb->initialVelocity);
            def.gravityScale = rb->gravityScale;
            // Box2D refuses negative damping; code may set any number.
            def.linearDamping = std::max(0.0f, rb->linearDrag);
            def.angularDamping = std::max(0.0f, rb->angularDrag);
            def.fixedRotation = rb->freezeRotation;
            def.enabled = rb->simulated;
        }
        rec->body = world.CreateBody(&def);
        rec->fixed = def.enabled && def.type != b2_dynamicBody;
        rec->bodyPos = rec->body->GetPosition();
        rec->bodyAngle = rec->body->GetAngle();
        rec->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(rec);
        rec->index = bodies.size();
        bodies.push_back(rec);
        nodeOf(o).bodies.push_back(rec);
        if (rb) rigid.push_back(rec);
        boxPending = true;
        return rec;
    }

    void dropBody(BodyRec* b) {
        if (b->rb) eraseValue(rigid, b);
        if (b->stale) eraseValue(staleBodies, b);
        if (b->syncQueued) eraseValue(bodySync, b);
        forgetNode(*b->object, nullptr, b);
        world.DestroyBody(b->body);
        size_t i = b->index;
        if (i + 1 != bodies.size()) {
            bodies[i] = bodies.back();
            bodies[i]->index = i;
        }
        bodies.pop_back();
        bodyPool.release(b);
    }

    // The body's mass from its colliders' densities, then its own mass and centre when set.
    // Fixtures carry no density, so Box2D never sums them itself: it does so in float about the
    // body's origin, and a collider far from that origin leaves it an inertia of zero or less,
    // which it asserts on. Here each shape's inertia is taken about its own centroid and summed
    // in double.
    static void applyMass(BodyRec& b) {
        if (!b.rb || b.body->GetType() != b2_dynamicBody) return;
        Rigidbody2D& rb = *b.rb;
        struct Part {
            double m, x, y, i;  // mass, centroid in the body frame, inertia about the centroid
        };
        std::vector<Part> parts;
        double m = 0, cx = 0, cy = 0;
        for (ColliderRec* r : b.colliders) {
            float density = r->collider->density;
            if (!(density > 0)) continue;
            for (b2Fixture* f : r->fixtures) {
                b2MassData md;
                f->GetShape()->ComputeMass(&md, density);
                if (!(md.mass > 0)) continue;
                b2MassData own = md;
                if (auto* poly = dynamic_cast<const b2PolygonShape*>(f->GetShape())) {
                    b2PolygonShape moved = *poly;
                    for (int k = 0; k < moved.m_count; ++k) moved.m_vertices[k] -= md.center;
                    moved.ComputeMass(&own, density);
                } else if (auto* circle = dynamic_cast<const b2CircleShape*>(f->GetShape())) {
                    b2CircleShape moved = *circle;
                    moved.m_p.SetZero();
                    moved.ComputeMass(&own, density);
                }
                parts.push_back({md.mass, md.center.x, md.center.y, std::max(0.0, double(own.I))});
                m += md.mass;
                cx += md.mass * double(md.center.x);
                cy += md.mass * double(md.center.y);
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

    // ---- fixtures

    void buildFixtures(ColliderRec& r) {
        dropProxies(r);
        for (auto* f : r.fixtures) r.body->body->DestroyFixture(f);
        r.fixtures.clear();
        Collider2D& c = *r.collider;
        c.dirty_ = false;
        Affine bodyFrame = poseMatrix(r.body->pose);
        r.rel = bodyFrame.inverse() * r.world;
        r.builtSize = c.object().size;
        r.builtOffset = c.offset;
        auto local = [&](Vec2 p) { return toB2(r.rel.apply(Vec3(p + c.offset)).xy()); };

        b2FixtureDef def;
        def.friction = c.friction;
        def.restitution = c.bounciness;
        def.density = 0;  // the body's mass is worked out by applyMass
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
        auto addShape = [&](const b2Shape& s) {
            def.shape = &s;
            r.fixtures.push_back(r.body->body->CreateFixture(&def));
            boxPending = true;
        };
        auto addPolygon = [&](const std::vector<Vec2>& localPoints) {
            std::vector<Vec2> pts;
            for (Vec2 p : localPoints) pts.push_back(fromB2(local(p)));
            std::vector<Vec2> hull = convexHull(pts);
            if (hull.empty()) return;
            // Box2D takes at most 8 vertices: wider hulls become a fan of pieces sharing vertex 0.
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
                addShape(s);
            }
        };

        if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) {
            Vec2 size = box->effectiveSize();
            r.builtSize = size;
            Vec2 h = size * 0.5f;
            addPolygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
        } else if (auto* circle = dynamic_cast<CircleCollider2D*>(&c)) {
            Vec2 sz = c.object().size;
            float radius = circle->radius > 0 ? circle->radius : 0.5f * std::min(sz.x, sz.y);
            r.builtRadius = circle->radius;
            Vec2 sc = r.rel.scale();
            float world = radius * std::max(sc.x, sc.y);
            if (world > b2_linearSlop) {
                b2CircleShape s;
                s.m_p = local({0, 0});
                s.m_radius = world;
                addShape(s);
            }
        } else if (auto* poly = dynamic_cast<PolygonCollider2D*>(&c)) {
            r.builtPoints = poly->points;
            addPolygon(poly->points);
        } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(&c)) {
            r.builtPoints = edge->points;
            // Two-sided segments: a ground line stops things from either side.
            for (size_t i = 0; i + 1 < edge->points.size(); ++i) {
                b2Vec2 p1 = local(edge->points[i]), p2 = local(edge->points[i + 1]);
                if (b2Distance(p1, p2) < b2_linearSlop) continue;
                b2EdgeShape s;
                s.SetTwoSided(p1, p2);
                addShape(s);
            }
        }
        c.fixture = r.fixtures.empty() ? nullptr : r.fixtures[0];
        r.builtTrigger = c.isTrigger;
        r.childCount = 0;
        for (auto* f : r.fixtures) r.childCount += size_t(f->GetShape()->GetChildCount());
        applyMass(*r.body);
        placeProxies(r);
        queueTest(r);
        if (boxLive) wakeAround(r);
    }

    // ---- our own grid

    static bool inOwnGrid(const ColliderRec& r) { return r.body->fixed && r.childCount > 0; }

    void dropProxies(ColliderRec& r) {
        for (auto& p : r.proxies) {
            grid.remove(p.id);
            ownShapes[size_t(p.id)] = OwnShape{};
        }
        r.proxies.clear();
    }

    // The proxy's box at the body's transform, and what the pair test reads of it. An unturned
    // rectangle is placed by adding the position, which is what Box2D's transform does with a
    // rotation of exactly 1 and 0; its box is the core widened by the skin, as Box2D makes it.
    void placeProxy(Proxy& p, const BodyRec& body, OwnShape& own) {
        const b2Transform& xf = body.xf;
        own.rect = p.rect && xf.q.s == 0 && xf.q.c == 1;
        if (!own.rect) {
            p.fixture->GetShape()->ComputeAABB(&p.box, xf, p.child);
            return;
        }
        own.skin = p.skin;
        own.core.lowerBound = p.localCore.lowerBound + xf.p;
        own.core.upperBound = p.localCore.upperBound + xf.p;
        b2Vec2 skin(own.skin, own.skin);
        p.box.lowerBound = own.core.lowerBound - skin;
        p.box.upperBound = own.core.upperBound + skin;
    }

    // Puts the collider's shapes where its body is now (or takes them out of the grid).
    void placeProxies(ColliderRec& r) {
        if (!inOwnGrid(r)) {
            dropProxies(r);
            return;
        }
        if (r.proxies.size() == r.childCount) {
            for (auto& p : r.proxies) {
                placeProxy(p, *r.body, ownShapes[size_t(p.id)]);
                grid.move(p.id, p.box);
            }
            return;
        }
        dropProxies(r);
        for (auto* f : r.fixtures)
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                Proxy p{&r, f, i, -1, {}, false, f->GetShape()->m_radius, {}};
                p.rect = axisAlignedRect(*f->GetShape(), p.localCore);
                r.proxies.push_back(p);
            }
        for (auto& p : r.proxies) {
            OwnShape own{&r, r.body, p.fixture, p.child, false, 0, {}};
            placeProxy(p, *r.body, own);
            p.id = grid.add(p.box);
            if (ownShapes.size() <= size_t(p.id)) ownShapes.resize(size_t(p.id) + 1);
            ownShapes[size_t(p.id)] = own;
        }
    }

    ObjectNode& nodeOf(Object& o) {
        if (!o.physicsNode_) o.physicsNode_ = nodePool.make();
        return *static_cast<ObjectNode*>(o.physicsNode_);
    }

    void forgetNode(Object& o, ColliderRec* r, BodyRec* b) {
        auto* node = static_cast<ObjectNode*>(o.physicsNode_);
        if (!node) return;
        if (r) node->colliders.eraseValue(r);
        if (b) node->bodies.eraseValue(b);
        if (node->colliders.empty() && node->bodies.empty()) {
            nodePool.release(node);
            o.physicsNode_ = nullptr;
        }
    }

    // Box2D leaves the contacts of sleeping bodies alone: a body resting where a collider appears
    // must wake to notice it.
    struct Waker : b2QueryCallback {
        b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self && f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    };
    void wakeAround(ColliderRec& r) {
        Waker w;
        w.self = r.body->body;
        for (auto* f : r.fixtures)
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&w, f->GetAABB(i));
    }

    void queueTest(ColliderRec& r) {
        if (r.queued) return;
        r.queued = true;
        testQueue.push_back(&r);
    }
    void queueSync(ColliderRec& r) {
        if (r.syncQueued) return;
        r.syncQueued = true;
        colliderSync.push_back(&r);
    }
    void queueSync(BodyRec& b) {
        if (b.syncQueued) return;
        b.syncQueued = true;
        bodySync.push_back(&b);
    }

    static bool shapeChanged(const ColliderRec& r) {
        const Collider2D& c = *r.collider;
        if (c.dirty_ || !(c.offset == r.builtOffset)) return true;
        switch (r.shape) {
            case Shape::Box: return !(static_cast<const BoxCollider2D&>(c).effectiveSize() == r.builtSize);
            case Shape::Circle: {
                float radius = static_cast<const CircleCollider2D&>(c).radius;
                return radius != r.builtRadius || (radius <= 0 && !(c.object().size == r.builtSize));
            }
            case Shape::Polygon: return static_cast<const PolygonCollider2D&>(c).points != r.builtPoints;
            case Shape::Edge: return static_cast<const EdgeCollider2D&>(c).points != r.builtPoints;
            default: return false;
        }
    }

    // ---- colliders

    void add(Collider2D& c) {
        if (c.rec_) return;
        ColliderRec* rec = colliderPool.make();
        rec->collider = &c;
        rec->shape = dynamic_cast<BoxCollider2D*>(&c)       ? Shape::Box
                     : dynamic_cast<CircleCollider2D*>(&c)  ? Shape::Circle
                     : dynamic_cast<PolygonCollider2D*>(&c) ? Shape::Polygon
                     : dynamic_cast<EdgeCollider2D*>(&c)    ? Shape::Edge
                                                            : Shape::Other;
        Rigidbody2D* rb = nearestBody(c.object());
        rec->body = rb ? rb->rec_ : makeBody(c.object(), nullptr);
        rec->world = c.object().worldMatrix();
        rec->index = colliders.size();
        c.rec_ = rec;
        rec->body->colliders.push_back(rec);
        colliders.push_back(rec);
        nodeOf(c.object()).colliders.push_back(rec);
        buildFixtures(*rec);
        // Fields set right after adding (a trigger flag, a size) are picked up by the next sync.
        queueSync(*rec);
    }

    void remove(Collider2D& c) {
        ColliderRec* r = c.rec_;
        if (!r) return;
        dropProxies(*r);
        if (r->queued) eraseValue(testQueue, r);
        if (r->syncQueued) eraseValue(colliderSync, r);
        forgetNode(c.object(), r, nullptr);
        // Box2D reports the end of its contacts as the fixtures go.
        for (auto* f : r->fixtures) r->body->body->DestroyFixture(f);
        r->fixtures.clear();
        for (auto& p : r->touching) {
            p.other->touching.eraseIf([&](const ManualPair& q) { return q.other == r; });
            queue(*r, *p.other, false, p.trigger, centreOf(*p.other));
        }
        r->touching.clear();
        BodyRec* b = r->body;
        b->colliders.eraseValue(r);
        if (!b->rb) dropBody(b);
        else applyMass(*b);
        c.rec_ = nullptr;
        c.fixture = nullptr;
        size_t i = r->index;
        if (i + 1 != colliders.size()) {
            colliders[i] = colliders.back();
            colliders[i]->index = i;
        }
        colliders.pop_back();
        colliderPool.release(r);
    }

    // A body appeared or went: colliders below it move to their new nearest body.
    void rehome(Object& top) {
        for (auto* c : top.getAllInChildren<Collider2D>(false)) {
            if (!c->rec_) continue;
            Rigidbody2D* rb = nearestBody(c->object());
            BodyRec* want = rb ? rb->rec_ : nullptr;
            if (want && c->rec_->body == want) continue;
            if (!want && !c->rec_->body->rb) continue;
            remove(*c);
            add(*c);
        }
    }

    void addBody(Rigidbody2D& rb) {
        if (rb.rec_) return;
        rb.rec_ = makeBody(rb.object(), &rb);
        rb.body = rb.rec_->body;
        updateLive();
        rehome(rb.object());
    }

    void removeBody(Rigidbody2D& rb) {
        BodyRec* b = rb.rec_;
        if (!b) return;
        rb.initialVelocity = fromB2(b->body->GetLinearVelocity());
        rb.rec_ = nullptr;
        rb.body = nullptr;
        auto attached = b->colliders;
        for (auto* r : attached) {
            Collider2D& c = *r->collider;
            remove(c);
            if (c.alive() && c.enabled() && c.object().activeInHierarchy()) add(c);
        }
        dropBody(b);  // takes its joints along (SayGoodbye)
        updateLive();
    }

    // ---- joints

    void tryJoint(WheelJoint2D& j) {
        if (j.joint) return;
        Rigidbody2D* own = nearestBody(j.object());
        Rigidbody2D* other = j.connectedBody;
        if (!own || !other || !other->alive() || !other->rec_ || own == other) return;
        b2Body* a = own->rec_->body;
        b2Body* b = other->rec_->body;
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
        j.joint = world.CreateJoint(&def);
    }

    void syncJoint(WheelJoint2D& j) {
        tryJoint(j);
        auto* wj = static_cast<b2WheelJoint*>(j.joint);
        if (!wj) return;
        if (wj->IsMotorEnabled() != j.useMotor) wj->EnableMotor(j.useMotor);
        float speed = j.motor.motorSpeed * kDegToRad;
        if (wj->GetMotorSpeed() != speed) wj->SetMotorSpeed(speed);
        if (wj->GetMaxMotorTorque() != j.motor.maxMotorTorque) wj->SetMaxMotorTorque(j.motor.maxMotorTorque);
    }

    // ---- per step

    void syncBodySettings(BodyRec& b) {
        Rigidbody2D& rb = *b.rb;
        b2Body* body = b.body;
        bool moved = false;
        if (body->GetType() != b2TypeOf(rb.type())) {
            if (b.stale) flushStale();
            body->SetType(b2TypeOf(rb.type()));
            applyMass(b);
            moved = true;
        }
        if (body->GetGravityScale() != rb.gravityScale) body->SetGravityScale(rb.gravityScale);
        if (float d = std::max(0.0f, rb.linearDrag); body->GetLinearDamping() != d) body->SetLinearDamping(d);
        if (float d = std::max(0.0f, rb.angularDrag); body->GetAngularDamping() != d) body->SetAngularDamping(d);
        if (body->IsFixedRotation() != rb.freezeRotation) {
            body->SetFixedRotation(rb.freezeRotation);
            applyMass(b);  // Box2D summed the (massless) fixtures again
        }
        if (body->IsEnabled() != rb.simulated) {
            body->SetEnabled(rb.simulated);
            moved = true;
        }
        if (!moved) return;
        b.fixed = body->IsEnabled() && body->GetType() != b2_dynamicBody;
        // In or out of our own grid, and its pairs looked at again.
        if (!b.stale) b.xf = body->GetTransform();
        for (auto* r : b.colliders) {
            placeProxies(*r);
            queueTest(*r);
        }
        updateLive();
    }

    // Box2D steps only while some body can move by itself (or be hit by one).
    void updateLive() {
        bool live = false;
        for (auto* b : rigid)
            if (b->body->GetType() != b2_staticBody) live = true;
        if (live && !boxLive) {
            boxLive = true;
            flushStale();
        }
        boxLive = live;
    }

    // Box2D's bodies catch up with the poses placed while it was idle.
    void flushStale() {
        for (auto* b : staleBodies) {
            b->stale = false;
            b->body->SetTransform(b2Vec2(b->pose.x, b->pose.y), b->pose.deg * kDegToRad);
            if (b->body->GetType() != b2_staticBody) b->body->SetAwake(true);
            b->bodyPos = b->body->GetPosition();
            b->bodyAngle = b->body->GetAngle();
        }
        staleBodies.clear();
    }

    // Objects that moved since the last sync hand their colliders and bodies over.
    void collectMoved(Object& o) {
        if (auto* node = static_cast<ObjectNode*>(o.physicsNode_)) {
            if (!syncAlone(*node)) {
                for (auto* b : node->bodies) queueSync(*b);
                for (auto* r : node->colliders) queueSync(*r);
            }
        }
        for (auto& c : o.children()) collectMoved(*c);
    }

    // A collider alone on its object with a static body of its own (every care item) is placed
    // and checked at once, while its records are in cache. Only while Box2D is idle: nothing else
    // then reads the places of other bodies in between, so the order makes no difference.
    bool syncAlone(ObjectNode& node) {
        if (boxLive || node.bodies.size() != 1 || node.colliders.size() != 1) return false;
        BodyRec& b = *node.bodies[0];
        ColliderRec& r = *node.colliders[0];
        if (b.rb || r.body != &b || b.syncQueued || r.syncQueued) return false;
        placeBody(b);
        syncCollider(r);
        return true;
    }

    void syncBody(BodyRec& b) {
        b.syncQueued = false;
        if (placeBody(b))
            for (auto* r : b.colliders) queueSync(*r);
    }

    // The body takes its object's pose; false when it was there already.
    bool placeBody(BodyRec& b) {
        Pose p = poseOf(*b.object);
        if (p == b.pose) return false;
        b.pose = p;
        b.xf = transformOf(p);
        if (boxLive) {
            b.body->SetTransform(b2Vec2(p.x, p.y), p.deg * kDegToRad);
            // A moved body must have its contacts looked at again, asleep or not.
            if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
            b.bodyPos = b.body->GetPosition();
            b.bodyAngle = b.body->GetAngle();
        } else if (!b.stale) {
            b.stale = true;
            staleBodies.push_back(&b);
        }
        return true;
    }

    void syncCollider(ColliderRec& r) {
        r.syncQueued = false;
        Affine cw = r.collider->object().worldMatrix();
        bool moved = !sameMatrix(cw, r.world);
        // A collider carried by a body on its own object keeps its shape while it only slides.
        bool slid = r.body->object == &r.collider->object() && cw.a == r.world.a && cw.b == r.world.b &&
                    cw.c == r.world.c && cw.d == r.world.d;
        r.world = cw;
        if (moved && !slid && !nearMatrix(poseMatrix(r.body->xf).inverse() * cw, r.rel)) r.collider->dirty_ = true;
        if (r.builtTrigger != r.collider->isTrigger) {
            r.builtTrigger = r.collider->isTrigger;
            for (auto* f : r.fixtures) f->SetSensor(r.builtTrigger);
        }
        if (shapeChanged(r)) {
            buildFixtures(r);
            return;
        }
        placeProxies(r);
        if (!r.proxies.empty() || !r.touching.empty()) queueTest(r);
    }

    void syncTransforms() {
        for (auto* b : rigid) syncBodySettings(*b);
        owner.takeMoved(World::kMovedPhysics, [this](Object& o) { collectMoved(o); });
        // Past a few hundred items the records and objects are no longer in cache: ask for those a
        // few places ahead while working on this one.
        for (size_t i = 0; i < bodySync.size(); ++i) {
            if (i + kAhead < bodySync.size()) prefetchAll(bodySync[i + kAhead]->object);
            syncBody(*bodySync[i]);
        }
        bodySync.clear();
        for (size_t i = 0; i < colliderSync.size(); ++i) {
            if (i + 2 * kAhead < colliderSync.size()) prefetchAll(colliderSync[i + 2 * kAhead]->collider);
            if (i + kAhead < colliderSync.size()) prefetchAll(&colliderSync[i + kAhead]->collider->object());
            syncCollider(*colliderSync[i]);
        }
        colliderSync.clear();
        for (auto* j : joints) syncJoint(*j);
    }

    // Solver-moved bodies hand their pose back to their objects.
    void writeBack() {
        for (auto* bp : rigid) {
            BodyRec& b = *bp;
            if (b.body->GetType() == b2_staticBody) continue;
            b2Vec2 pos = b.body->GetPosition();
            float angle = b.body->GetAngle();
            if (pos == b.bodyPos && angle == b.bodyAngle) continue;
            b.bodyPos = pos;
            b.bodyAngle = angle;
            Object& o = *b.object;
            o.setPosition(Vec3(pos.x, pos.y, o.position().z));
            o.setRotation(angle / kDegToRad);
            b.pose = poseOf(o);
            b.xf = b.body->GetTransform();
            if (b.body->GetType() != b2_dynamicBody)
                for (auto* r : b.colliders) {
                    placeProxies(*r);
                    queueTest(*r);
                }
        }
    }

    // Own overlap tests for the queued colliders, in the order of their bodies (and of the
    // colliders on a body), so events come out the same whatever order things moved in.
    void testQueued() {
        if (testQueue.empty()) return;
        testOrder.clear();
        for (ColliderRec* r : testQueue) {
            auto& list = r->body->colliders;
            auto place = uint64_t(list.size() == 1 ? 0 : std::find(list.begin(), list.end(), r) - list.begin());
            testOrder.push_back({uint64_t(r->body->index) << 32 | place, r});
        }
        std::sort(testOrder.begin(), testOrder.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        // Tests only queue events (hooks run after), so the queue holds still meanwhile.
        for (size_t i = 0; i < testOrder.size(); ++i) {
            if (i + kAhead < testOrder.size()) prefetchAll(testOrder[i + kAhead].second);
            testOwn(*testOrder[i].second);
        }
        testQueue.clear();
    }

    void testOwn(ColliderRec& r) {
        r.queued = false;
        found.clear();
        for (auto& p : r.proxies) {
            const OwnShape& self = ownShapes[size_t(p.id)];
            grid.queryAround(p.id, [&](int32_t id) {
                const OwnShape& o = ownShapes[size_t(id)];
                if (o.body == r.body) return true;  // itself, or a collider on the same body
                if (std::find(found.begin(), found.end(), o.rec) != found.end()) return true;
                if (ownOverlap(self, o)) found.push_back(o.rec);
                return true;
            });
        }
        auto has = [this](ColliderRec* x) { return std::find(found.begin(), found.end(), x) != found.end(); };
        for (size_t i = 0; i < r.touching.size();) {
            ManualPair p = r.touching[i];
            if (has(p.other)) {
                ++i;
                continue;
            }
            r.touching.erase(i);
            p.other->touching.eraseIf([&](const ManualPair& q) { return q.other == &r; });
            queue(r, *p.other, false, p.trigger, centreOf(*p.other));
        }
        std::sort(found.begin(), found.end(), [](ColliderRec* x, ColliderRec* y) { return x->collider->serial_ < y->collider->serial_; });
        for (auto* o : found) {
            if (std::any_of(r.touching.begin(), r.touching.end(), [&](const ManualPair& p) { return p.other == o; })) continue;
            bool trigger = r.collider->isTrigger || o->collider->isTrigger;
            r.touching.push_back({o, trigger});
            o->touching.push_back({&r, trigger});
            queue(r, *o, true, trigger, centreOf(*o));
        }
    }

    void step(float dt, Vec2 gravity) {
        syncTransforms();
        if (boxLive || boxPending) {
            // Idle, a step only clears what Box2D buffered as fixtures came and went.
            world.SetGravity(toB2(gravity));
            world.Step(dt, 8, 3);
            boxPending = false;
            if (boxLive) writeBack();
        }
        testQueued();
        deliverAll();
    }

    // ---- queries

    struct Collect : b2QueryCallback {
        std::function<bool(const b2Shape&, int, const b2Transform&)> test;
        uint32_t mask;
        std::vector<Collider2D*> out;
        bool wanted(const Collider2D* c) const {
            int layer = c->object().layer;
            if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return false;
            return std::find(out.begin(), out.end(), c) == out.end();
        }
        // Simulated bodies, from Box2D.
        bool ReportFixture(b2Fixture* f) override {
            ColliderRec* r = recOf(f);
            if (!r || f->GetBody()->GetType() != b2_dynamicBody || !wanted(r->collider)) return true;
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (test(*f->GetShape(), i, f->GetBody()->GetTransform())) {
                    out.push_back(r->collider);
                    break;
                }
            return true;
        }
        // The rest, from our own grid.
        void fromGrid(const OwnShape& s) {
            if (wanted(s.rec->collider) && test(*s.fixture->GetShape(), s.child, s.body->xf)) out.push_back(s.rec->collider);
        }
    };

    std::vector<Collider2D*> query(b2AABB box, uint32_t mask, std::function<bool(const b2Shape&, int, const b2Transform&)> test) {
        syncTransforms();
        Collect q;
        q.test = std::move(test);
        q.mask = mask;
        grid.query(box, [&](int32_t id) {
            q.fromGrid(ownShapes[size_t(id)]);
            return true;
        });
        if (boxLive) world.QueryAABB(&q, box);
        std::sort(q.out.begin(), q.out.end(), [](Collider2D* a, Collider2D* b) { return a->serial_ > b->serial_; });
        return std::move(q.out);
    }

    std::vector<Collider2D*> pointQuery(Vec2 p, uint32_t mask) {
        b2Vec2 v = toB2(p);
        b2AABB box;
        box.lowerBound = v - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = v + b2Vec2(1e-4f, 1e-4f);
        return query(box, mask, [v](const b2Shape& s, int child, const b2Transform& xf) { return child == 0 && s.TestPoint(xf, v); });
    }

    std::vector<Collider2D*> circleQuery(Vec2 c, float radius, uint32_t mask) {
        b2CircleShape circle;
        circle.m_p = toB2(c);
        circle.m_radius = std::max(radius, 0.0f);
        b2AABB box;
        box.lowerBound = circle.m_p - b2Vec2(circle.m_radius, circle.m_radius);
        box.upperBound = circle.m_p + b2Vec2(circle.m_radius, circle.m_radius);
        b2Transform identity;
        identity.SetIdentity();
        return query(box, mask, [&](const b2Shape& s, int child, const b2Transform& xf) {
            return b2TestOverlap(&circle, 0, &s, child, identity, xf);
        });
    }

    ~Impl() override {
        for (auto* b : bodies) b->object->physicsNode_ = nullptr;
        for (auto* r : colliders) r->collider->object().physicsNode_ = nullptr;
        world.SetContactListener(nullptr);
        world.SetDestructionListener(nullptr);
        for (auto& r : colliders) {
            r->collider->rec_ = nullptr;
            r->collider->fixture = nullptr;
        }
        for (auto& b : bodies)
            if (b->rb) {
                b->rb->rec_ = nullptr;
                b->rb->body = nullptr;
            }
        for (auto* j : joints) {
            j->joint = nullptr;
            j->registered_ = false;
        }
    }
};

PhysicsWorld::PhysicsWorld(World& world) : impl(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    if (!timeSteps) return impl->step(dt, gravity);
    auto t0 = std::chrono::steady_clock::now();
    impl->step(dt, gravity);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
void PhysicsWorld::syncTransforms() { impl->syncTransforms(); }

Collider2D* PhysicsWorld::overlapPoint(Vec2 p, uint32_t layerMask) {
    auto all = overlapPointAll(p, layerMask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 p, uint32_t layerMask) { return impl->pointQuery(p, layerMask); }
Collider2D* PhysicsWorld::overlapCircle(Vec2 c, float r, uint32_t layerMask) {
    auto all = overlapCircleAll(c, r, layerMask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 c, float r, uint32_t layerMask) {
    return impl->circleQuery(c, r, layerMask);
}

void PhysicsWorld::addCollider(Collider2D& c) { impl->add(c); }
void PhysicsWorld::removeCollider(Collider2D& c) { impl->remove(c); }
void PhysicsWorld::addBody(Rigidbody2D& b) { impl->addBody(b); }
void PhysicsWorld::removeBody(Rigidbody2D& b) { impl->removeBody(b); }
void PhysicsWorld::addJoint(WheelJoint2D& j) {
    if (j.registered_) return;
    j.registered_ = true;
    impl->joints.push_back(&j);
    impl->tryJoint(j);
}
void PhysicsWorld::removeJoint(WheelJoint2D& j) {
    if (!j.registered_) return;
    j.registered_ = false;
    auto& list = impl->joints;
    list.erase(std::remove(list.begin(), list.end(), &j), list.end());
    if (j.joint) impl->world.DestroyJoint(static_cast<b2Joint*>(j.joint));
    j.joint = nullptr;
}

int PhysicsWorld::bodyCount() const { return impl->world.GetBodyCount(); }
int PhysicsWorld::fixtureCount() const {
    int n = 0;
    for (auto& r : impl->colliders) n += int(r->fixtures.size());
    return n;
}

// ------------------------------------------------------------------------------------ components

Collider2D::Collider2D() : serial_(++g_colliderSerial) {}
Collider2D::~Collider2D() {
    if (rec_) world().physics().removeCollider(*this);
}
void Collider2D::onEnable() { world().physics().addCollider(*this); }
void Collider2D::onDisable() { world().physics().removeCollider(*this); }
void Collider2D::onDestroy() {
    world().physics().removeCollider(*this);
    world().physics().impl->forgetEvents(this);
}
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (rec_) return rec_->body->rb;
    for (const Object* p = &object(); p; p = p->parent())
        if (auto* rb = p->get<Rigidbody2D>(); rb && rb->enabled()) return rb;
    return nullptr;
}
bool Collider2D::overlapPoint(Vec2 p) const {
    if (!rec_) return false;
    world().physics().syncTransforms();
    if (!rec_) return false;
    const b2Transform& xf = PhysicsWorld::Impl::testTransform(*rec_);
    for (auto* f : rec_->fixtures)
        if (f->GetShape()->TestPoint(xf, toB2(p))) return true;
    return false;
}
Vec2 BoxCollider2D::effectiveSize() const { return size.x == 0 && size.y == 0 ? object().size : size; }

namespace {
b2Body* bodyOf(const Rigidbody2D& rb) { return static_cast<b2Body*>(rb.body); }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (rec_) world().physics().removeBody(*this);
}
void Rigidbody2D::setBodyType(BodyType t) {
    bodyType = int(t);
    if (rec_) world().physics().impl->syncBodySettings(*rec_);
}
Vec2 Rigidbody2D::velocity() const { return body ? fromB2(bodyOf(*this)->GetLinearVelocity()) : initialVelocity; }
void Rigidbody2D::setVelocity(Vec2 v) {
    if (body) bodyOf(*this)->SetLinearVelocity(toB2(v));
    else initialVelocity = v;
}
float Rigidbody2D::angularVelocity() const { return body ? bodyOf(*this)->GetAngularVelocity() / kDegToRad : 0; }
void Rigidbody2D::setAngularVelocity(float degPerSec) {
    if (body) bodyOf(*this)->SetAngularVelocity(degPerSec * kDegToRad);
}
Vec2 Rigidbody2D::centerOfMass() const {
    if (hasCustomCenter_) return customCenter_;
    if (!body) return {};
    b2Vec2 w = bodyOf(*this)->GetWorldCenter();
    return object().worldMatrix().inverse().apply(Vec3(w.x, w.y, 0)).xy();
}
void Rigidbody2D::setCenterOfMass(Vec2 local) {
    hasCustomCenter_ = true;
    customCenter_ = local;
    if (rec_) PhysicsWorld::Impl::applyMass(*rec_);
}
Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (body) return fromB2(bodyOf(*this)->GetWorldCenter());
    return object().worldMatrix().apply(Vec3(centerOfMass())).xy();
}
void Rigidbody2D::addForce(Vec2 f) {
    if (body) bodyOf(*this)->ApplyForceToCenter(toB2(f), true);
}
void Rigidbody2D::addForceImpulse(Vec2 impulse) {
    if (body) bodyOf(*this)->ApplyLinearImpulseToCenter(toB2(impulse), true);
}
void Rigidbody2D::addTorque(float torque) {
    if (body) bodyOf(*this)->ApplyTorque(torque, true);
}
float Rigidbody2D::getMass() const {
    if (body && bodyOf(*this)->GetType() == b2_dynamicBody) return bodyOf(*this)->GetMass();
    return mass > 0 ? mass : 0;
}
void Rigidbody2D::setPosition(Vec2 p) {
    Object& o = object();
    o.setPosition(Vec3(p.x, p.y, o.position().z));
    if (rec_) world().physics().syncTransforms();
}
void Rigidbody2D::setRotation(float deg) {
    object().setRotation(deg);
    if (rec_) world().physics().syncTransforms();
}
void Rigidbody2D::onEnable() { world().physics().addBody(*this); }
void Rigidbody2D::onDisable() { world().physics().removeBody(*this); }
void Rigidbody2D::onDestroy() { world().physics().removeBody(*this); }

WheelJoint2D::~WheelJoint2D() {
    if (registered_) world().physics().removeJoint(*this);
}
void WheelJoint2D::setMotor(JointMotor2D m) {
    motor = m;
    if (registered_) world().physics().impl->syncJoint(*this);
}
void WheelJoint2D::setUseMotor(bool on) {
    useMotor = on;
    if (registered_) world().physics().impl->syncJoint(*this);
}
float WheelJoint2D::jointSpeed() const {
    return joint ? static_cast<b2WheelJoint*>(joint)->GetJointAngularSpeed() / kDegToRad : 0;
}
void WheelJoint2D::onEnable() { world().physics().addJoint(*this); }
void WheelJoint2D::onDisable() { world().physics().removeJoint(*this); }
void WheelJoint2D::onDestroy() { world().physics().removeJoint(*this); }

}  // namespace tc
