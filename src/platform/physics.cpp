// The 2D physics over Box2D 2.4: the bookkeeping.
//
// Every collider becomes fixtures on a Box2D body: the body of the nearest Rigidbody2D at or above
// its object, or a static body of its own that follows the object's transform. Shapes are built
// in the body's frame from the collider's local shape and the object's world transform, so the
// canvas scale (1/64) and any parent scaling are baked into the fixtures (physics_box2d.cpp).
//
// Box2D never pairs two non-dynamic bodies, yet a dragged UI item (moved by its transform) must
// see the static and kinematic targets it touches. Such pairs are found by our own pair tests
// (physics_pairs.cpp). Pairs with a dynamic body come from Box2D's contact listener. Both feed
// one queue of begin/end events delivered after the step.
//
// Nothing that did not move is looked at: the world lists the objects whose transform changed,
// and only their colliders and bodies are synced. While no body simulates (a care level), Box2D's
// world is not stepped at all and its copy of fixed bodies may lag behind; everything here reads
// our own transforms instead, and the lag is made up the moment a body starts simulating.
#include "platform/physics.h"

#include <algorithm>
#include <chrono>

#include "platform/assert.h"
#include "platform/physics_impl.h"
#include "platform/world.h"

namespace tc {

using namespace physics_detail;

namespace {

template <class T> void eraseValue(std::vector<T>& v, const T& x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }

// Puts a record on a list of those to sync, once.
template <class Rec> void queueSync(Rec& r, std::vector<Rec*>& list) {
    if (r.syncQueued) return;
    r.syncQueued = true;
    list.push_back(&r);
}

// Takes a record out of a list where each record knows its index: the last one fills the gap.
template <class Rec> void eraseIndexed(std::vector<Rec*>& list, Rec* r) {
    size_t i = r->index;
    TC_ASSERT(i < list.size() && list[i] == r, "a record sits at the index it keeps");
    if (i + 1 != list.size()) {
        list[i] = list.back();
        list[i]->index = i;
    }
    list.pop_back();
}

bool sameMatrix(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool nearMatrix(const Affine& a, const Affine& b) {
    auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-4f * std::max(1.0f, std::max(std::fabs(p), std::fabs(q))); };
    return near(a.a, b.a) && near(a.b, b.b) && near(a.c, b.c) && near(a.d, b.d) && near(a.tx, b.tx) && near(a.ty, b.ty);
}

// Box2D's query callback over any callable.
template <class F> struct FixtureVisitor : b2QueryCallback {
    F& visit;
    explicit FixtureVisitor(F& f) : visit(f) {}
    bool ReportFixture(b2Fixture* f) override { return visit(f); }
};

ColliderRecord* recordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }

bool bothActive(const Collider2D* a, const Collider2D* b) {
    return a && b && a->alive() && b->alive() && a->object().activeInHierarchy() && b->object().activeInHierarchy();
}

// A static body of a collider's own never moves by velocity: no need to ask Box2D.
Vec2 velocityOf(const BodyRecord& b) { return b.rb ? fromB2(b.body->GetLinearVelocity()) : Vec2{}; }

}  // namespace

namespace physics_detail {

WorldImpl::WorldImpl(World& owner) : owner_(owner) {
    world_.SetContactListener(this);
    world_.SetDestructionListener(this);
}

WorldImpl::~WorldImpl() {
    for (auto* b : bodies_) b->object->physicsNode_ = nullptr;
    for (auto* r : colliders_) r->collider->object().physicsNode_ = nullptr;
    world_.SetContactListener(nullptr);
    world_.SetDestructionListener(nullptr);
    for (auto* r : colliders_) r->collider->record_ = nullptr;
    for (auto* b : bodies_)
        if (b->rb) {
            b->rb->record_ = nullptr;
            b->rb->body_ = nullptr;
        }
    for (auto* j : joints_) {
        j->joint = nullptr;
        j->inWorld_ = false;
    }
}

int WorldImpl::fixtureCount() const {
    int n = 0;
    for (auto* r : colliders_) n += int(r->fixtures.size());
    return n;
}

// ------------------------------------------------------------------------------------ contacts

namespace {
ColliderPair pairKey(ColliderRecord* a, ColliderRecord* b) {
    return a->collider->creationOrder() < b->collider->creationOrder() ? ColliderPair{a, b} : ColliderPair{b, a};
}
}  // namespace

void WorldImpl::BeginContact(b2Contact* contact) {
    ColliderRecord* a = recordOf(contact->GetFixtureA());
    ColliderRecord* b = recordOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    auto& p = box2dContacts_[pairKey(a, b)];
    if (p.fixtureContacts++ > 0) return;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Vec2 point = centreOf(*b);
    if (!p.trigger && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        point = fromB2(wm.points[0]);
    }
    queue(*a, *b, true, p.trigger, point);
}

void WorldImpl::EndContact(b2Contact* contact) {
    ColliderRecord* a = recordOf(contact->GetFixtureA());
    ColliderRecord* b = recordOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    auto it = box2dContacts_.find(pairKey(a, b));
    if (it == box2dContacts_.end()) return;
    if (--it->second.fixtureContacts > 0) return;
    bool trigger = it->second.trigger;
    box2dContacts_.erase(it);
    queue(*a, *b, false, trigger, centreOf(*b));
}

// Box2D drops joints with their bodies.
void WorldImpl::SayGoodbye(b2Joint* j) {
    auto* wj = reinterpret_cast<WheelJoint2D*>(j->GetUserData().pointer);
    if (wj) wj->joint = nullptr;
}

void WorldImpl::pairChanged(ColliderRecord& a, ColliderRecord& b, bool begin, bool trigger) {
    queue(a, b, begin, trigger, centreOf(b));
}

// ------------------------------------------------------------------------------------ events

Vec2 WorldImpl::centreOf(const ColliderRecord& r) {
    if (!r.body->rb && !r.gridShapes.empty()) {
        // A static body of its own: Box2D's boxes are the ones in our grid, made the same way from
        // the same transform, and those are at hand.
        b2AABB box = r.gridShapes[0].box;
        for (const GridShape& g : r.gridShapes) box.Combine(g.box);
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

const b2Transform& WorldImpl::testTransform(const ColliderRecord& r) {
    return r.body->body->GetType() == b2_dynamicBody ? r.body->body->GetTransform() : r.body->xf;
}

void WorldImpl::queue(ColliderRecord& a, ColliderRecord& b, bool begin, bool trigger, Vec2 point) {
    // Hooks reach only objects that are both active; a pair that ends because one side went
    // inactive (or is being torn down) has nobody to tell.
    if (!bothActive(a.collider, b.collider)) return;
    events_.push_back({a.collider, b.collider, begin, trigger, point, velocityOf(*a.body), velocityOf(*b.body)});
}

void WorldImpl::forgetEvents(Collider2D* c) {
    for (auto* list : {&events_, &delivering_})
        for (auto& e : *list)
            if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

// One side's object hears about the other; every component, enabled or not. False once either
// side is gone or inactive: then nobody else hears of it either.
bool WorldImpl::deliver(const Event& e, int side) {
    Collider2D* self = side == 0 ? e.a : e.b;
    Collider2D* other = side == 0 ? e.b : e.a;
    if (!bothActive(self, other)) return false;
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
        if (!bothActive(self, other)) return false;
        if (trigger) begin ? c->onTriggerEnter(*other) : c->onTriggerExit(*other);
        else begin ? c->onCollisionEnter(col) : c->onCollisionExit(col);
    }
    return true;
}

// Step 0 asks for the event's colliders, 1 for their objects, 2 for their lists of components
// (kept apart from the objects), 3 for the components.
void WorldImpl::prefetchSides(const Event& e, int step) {
    for (const Collider2D* c : {e.a, e.b}) {
        if (!c) continue;
        if (step == 0) {
            __builtin_prefetch(c);
            continue;
        }
        const Object& o = c->object();
        if (step == 1) {
            o.prefetch();
            continue;
        }
        const auto& comps = o.components();
        if (step == 2) {
            if (!comps.empty()) __builtin_prefetch(comps.data());
            continue;
        }
        for (auto& comp : comps) __builtin_prefetch(comp.get());
    }
}

void WorldImpl::deliverAll() {
    delivering_.swap(events_);  // both keep their storage from step to step
    // Hooks may forget events (a collider destroyed) but never add to this list: it holds still.
    // Hooks reach colliders, objects and components scattered over memory: those of the events a
    // few places ahead are asked for meanwhile, one step of the chain at a time.
    constexpr size_t kColliderAhead = 8, kObjectAhead = 6, kListAhead = 4, kComponentsAhead = 2;
    size_t n = delivering_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kColliderAhead < n) prefetchSides(delivering_[i + kColliderAhead], 0);
        if (i + kObjectAhead < n) prefetchSides(delivering_[i + kObjectAhead], 1);
        if (i + kListAhead < n) prefetchSides(delivering_[i + kListAhead], 2);
        if (i + kComponentsAhead < n) prefetchSides(delivering_[i + kComponentsAhead], 3);
        for (int side = 0; side < 2 && deliver(delivering_[i], side); ++side) {
        }
    }
    delivering_.clear();
}

// ------------------------------------------------------------------------------------ records

// The nearest Rigidbody2D at or above the object that is in the world.
Rigidbody2D* WorldImpl::nearestBody(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        for (auto& c : p->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->alive() && rb->record_) return rb;
    return nullptr;
}

BodyRecord* WorldImpl::makeBody(Object& o, Rigidbody2D* rb) {
    BodyRecord* rec = bodyPool_.make();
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
    rec->body = world_.CreateBody(&def);
    rec->fixed = def.enabled && def.type != b2_dynamicBody;
    rec->bodyPos = rec->body->GetPosition();
    rec->bodyAngle = rec->body->GetAngle();
    rec->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(rec);
    rec->index = bodies_.size();
    bodies_.push_back(rec);
    nodeOf(o).bodies.push_back(rec);
    if (rb) rigid_.push_back(rec);
    box2dBuffered_ = true;
    return rec;
}

void WorldImpl::dropBody(BodyRecord* b) {
    if (b->rb) eraseValue(rigid_, b);
    if (b->stale) eraseValue(staleBodies_, b);
    if (b->syncQueued) eraseValue(bodySync_, b);
    forgetNode(*b->object, nullptr, b);
    world_.DestroyBody(b->body);
    eraseIndexed(bodies_, b);
    ownPairs_.testOrderChanged();
    bodyPool_.release(b);
}

ObjectNode& WorldImpl::nodeOf(Object& o) {
    if (!o.physicsNode_) o.physicsNode_ = nodePool_.make();
    return *static_cast<ObjectNode*>(o.physicsNode_);
}

void WorldImpl::forgetNode(Object& o, ColliderRecord* r, BodyRecord* b) {
    auto* node = static_cast<ObjectNode*>(o.physicsNode_);
    if (!node) return;
    if (r) node->colliders.eraseValue(r);
    if (b) node->bodies.eraseValue(b);
    if (node->colliders.empty() && node->bodies.empty()) {
        nodePool_.release(node);
        o.physicsNode_ = nullptr;
    }
}

void WorldImpl::add(Collider2D& c) {
    if (c.record_) return;
    ColliderRecord* rec = colliderPool_.make();
    rec->collider = &c;
    rec->shape = dynamic_cast<BoxCollider2D*>(&c)       ? ShapeKind::Box
                 : dynamic_cast<CircleCollider2D*>(&c)  ? ShapeKind::Circle
                 : dynamic_cast<PolygonCollider2D*>(&c) ? ShapeKind::Polygon
                 : dynamic_cast<EdgeCollider2D*>(&c)    ? ShapeKind::Edge
                                                        : ShapeKind::Other;
    Rigidbody2D* rb = nearestBody(c.object());
    rec->body = rb ? rb->record_ : makeBody(c.object(), nullptr);
    rec->world = c.object().worldMatrix();
    rec->index = colliders_.size();
    c.record_ = rec;
    rec->body->colliders.push_back(rec);
    colliders_.push_back(rec);
    nodeOf(c.object()).colliders.push_back(rec);
    buildFixtures(*rec);
    // Fields set right after adding (a trigger flag, a size) are picked up by the next sync.
    queueSync(*rec, colliderSync_);
}

void WorldImpl::remove(Collider2D& c) {
    ColliderRecord* r = c.record_;
    if (!r) return;
    ownPairs_.drop(*r);
    ownPairs_.unqueueTest(*r);
    if (r->syncQueued) eraseValue(colliderSync_, r);
    forgetNode(c.object(), r, nullptr);
    // Box2D reports the end of its contacts as the fixtures go.
    for (auto* f : r->fixtures) r->body->body->DestroyFixture(f);
    r->fixtures.clear();
    ownPairs_.endAll(*r);
    BodyRecord* b = r->body;
    b->colliders.eraseValue(r);
    ownPairs_.testOrderChanged();
    if (!b->rb) dropBody(b);
    else applyMass(*b);
    c.record_ = nullptr;
    eraseIndexed(colliders_, r);
    colliderPool_.release(r);
}

// A body appeared or went: colliders below it move to their new nearest body.
void WorldImpl::rehome(Object& top) {
    for (auto* c : top.getAllInChildren<Collider2D>(false)) {
        if (!c->record_) continue;
        Rigidbody2D* rb = nearestBody(c->object());
        BodyRecord* want = rb ? rb->record_ : nullptr;
        if (want && c->record_->body == want) continue;
        if (!want && !c->record_->body->rb) continue;
        remove(*c);
        add(*c);
    }
}

void WorldImpl::addBody(Rigidbody2D& rb) {
    if (rb.record_) return;
    rb.record_ = makeBody(rb.object(), &rb);
    rb.body_ = rb.record_->body;
    updateLive();
    rehome(rb.object());
}

void WorldImpl::removeBody(Rigidbody2D& rb) {
    BodyRecord* b = rb.record_;
    if (!b) return;
    rb.initialVelocity = fromB2(b->body->GetLinearVelocity());
    rb.record_ = nullptr;
    rb.body_ = nullptr;
    auto attached = b->colliders;
    for (auto* r : attached) {
        Collider2D& c = *r->collider;
        remove(c);
        if (c.alive() && c.enabled() && c.object().activeInHierarchy()) add(c);
    }
    dropBody(b);  // takes its joints along (SayGoodbye)
    updateLive();
}

void WorldImpl::addJoint(WheelJoint2D& j) {
    if (j.inWorld_) return;
    j.inWorld_ = true;
    joints_.push_back(&j);
    tryJoint(j);
}

void WorldImpl::removeJoint(WheelJoint2D& j) {
    if (!j.inWorld_) return;
    j.inWorld_ = false;
    eraseValue(joints_, &j);
    if (j.joint) world_.DestroyJoint(j.joint);
    j.joint = nullptr;
}

// ------------------------------------------------------------------------------------ per step

void WorldImpl::syncBodySettings(BodyRecord& b) {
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
        ownPairs_.place(*r, OwnPairs::Retest::Always);
    }
    updateLive();
}

// Box2D steps only while some body can move by itself (or be hit by one).
void WorldImpl::updateLive() {
    bool live = false;
    for (auto* b : rigid_)
        if (b->body->GetType() != b2_staticBody) live = true;
    if (live && !box2dSteps_) {
        box2dSteps_ = true;
        flushStale();
    }
    box2dSteps_ = live;
}

// Box2D's bodies catch up with the poses placed while it was idle.
void WorldImpl::flushStale() {
    for (auto* b : staleBodies_) {
        b->stale = false;
        b->body->SetTransform(b2Vec2(b->pose.x, b->pose.y), b->pose.deg * kDegToRad);
        if (b->body->GetType() != b2_staticBody) b->body->SetAwake(true);
        b->bodyPos = b->body->GetPosition();
        b->bodyAngle = b->body->GetAngle();
    }
    staleBodies_.clear();
}

// Objects that moved since the last sync hand their colliders and bodies over.
void WorldImpl::collectMoved(Object& o) {
    if (auto* node = static_cast<ObjectNode*>(o.physicsNode_)) {
        if (!syncAlone(*node)) {
            for (auto* b : node->bodies) queueSync(*b, bodySync_);
            for (auto* r : node->colliders) queueSync(*r, colliderSync_);
        }
    }
    for (auto& c : o.children()) collectMoved(*c);
}

// A collider alone on its object with a static body of its own (every care item) is placed and
// checked at once, while its records are in cache. Only while Box2D is idle: nothing else then
// reads the places of other bodies in between, so the order makes no difference.
bool WorldImpl::syncAlone(ObjectNode& node) {
    if (box2dSteps_ || node.bodies.size() != 1 || node.colliders.size() != 1) return false;
    BodyRecord& b = *node.bodies[0];
    ColliderRecord& r = *node.colliders[0];
    if (b.rb || r.body != &b || b.syncQueued || r.syncQueued) return false;
    placeBody(b);
    syncCollider(r);
    return true;
}

void WorldImpl::syncBody(BodyRecord& b) {
    b.syncQueued = false;
    if (placeBody(b))
        for (auto* r : b.colliders) queueSync(*r, colliderSync_);
}

// The body takes its object's pose; false when it was there already.
bool WorldImpl::placeBody(BodyRecord& b) {
    Pose p = poseOf(*b.object);
    if (p == b.pose) return false;
    b.pose = p;
    b.xf = transformOf(p);
    if (box2dSteps_) {
        b.body->SetTransform(b2Vec2(p.x, p.y), p.deg * kDegToRad);
        // A moved body must have its contacts looked at again, asleep or not.
        if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
        b.bodyPos = b.body->GetPosition();
        b.bodyAngle = b.body->GetAngle();
    } else if (!b.stale) {
        b.stale = true;
        staleBodies_.push_back(&b);
    }
    return true;
}

void WorldImpl::syncCollider(ColliderRecord& r) {
    r.syncQueued = false;
    Affine cw = r.collider->object().worldMatrix();
    bool moved = !sameMatrix(cw, r.world);
    // A collider carried by a body on its own object keeps its shape while it only slides.
    bool slid = r.body->object == &r.collider->object() && cw.a == r.world.a && cw.b == r.world.b && cw.c == r.world.c &&
                cw.d == r.world.d;
    r.world = cw;
    if (moved && !slid && !nearMatrix(poseMatrix(r.body->xf).inverse() * cw, r.rel)) r.collider->shapeDirty_ = true;
    if (r.builtTrigger != r.collider->isTrigger) {
        r.builtTrigger = r.collider->isTrigger;
        for (auto* f : r.fixtures) f->SetSensor(r.builtTrigger);
    }
    if (shapeChanged(r)) {
        buildFixtures(r);
        return;
    }
    ownPairs_.place(r, OwnPairs::Retest::IfPaired);
}

void WorldImpl::syncTransforms() {
    for (auto* b : rigid_) syncBodySettings(*b);
    // An item's node, then its records and collider, are asked for while earlier items are placed.
    owner_.takeMoved(
        World::kMovedPhysics, [this](Object& o) { collectMoved(o); },
        [](const Object& o, int step) {
            auto* node = static_cast<const ObjectNode*>(o.physicsNode_);
            if (!node) return;
            if (step == 0) return __builtin_prefetch(node);
            for (auto* r : node->colliders) {
                prefetchAll(r);
                __builtin_prefetch(r->collider);
            }
            for (auto* b : node->bodies) prefetchAll(b);
        });
    // Past a few hundred items the records and objects are no longer in cache: ask for those a
    // few places ahead while working on this one.
    for (size_t i = 0; i < bodySync_.size(); ++i) {
        if (i + kPrefetchAhead < bodySync_.size()) prefetchAll(bodySync_[i + kPrefetchAhead]->object);
        syncBody(*bodySync_[i]);
    }
    bodySync_.clear();
    for (size_t i = 0; i < colliderSync_.size(); ++i) {
        if (i + 2 * kPrefetchAhead < colliderSync_.size()) prefetchAll(colliderSync_[i + 2 * kPrefetchAhead]->collider);
        if (i + kPrefetchAhead < colliderSync_.size()) prefetchAll(&colliderSync_[i + kPrefetchAhead]->collider->object());
        syncCollider(*colliderSync_[i]);
    }
    colliderSync_.clear();
    for (auto* j : joints_) syncJoint(*j);
}

// Solver-moved bodies hand their pose back to their objects.
void WorldImpl::writeBack() {
    for (auto* bp : rigid_) {
        BodyRecord& b = *bp;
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
                ownPairs_.place(*r, OwnPairs::Retest::Always);
            }
    }
}

void WorldImpl::step(float dt, Vec2 gravity) {
    syncTransforms();
    if (box2dSteps_ || box2dBuffered_) {
        // Idle, a step only clears what Box2D buffered as fixtures came and went.
        world_.SetGravity(toB2(gravity));
        world_.Step(dt, 8, 3);
        box2dBuffered_ = false;
        if (box2dSteps_) writeBack();
    }
    ownPairs_.testQueued();
    deliverAll();
}

// ------------------------------------------------------------------------------------ queries

// Simulated bodies come from Box2D, the rest from our own grid; each collider once.
template <class Test> std::vector<Collider2D*> WorldImpl::query(const b2AABB& box, uint32_t mask, const Test& test) {
    syncTransforms();
    std::vector<Collider2D*> out;
    auto wanted = [&](const Collider2D* c) {
        int layer = c->object().layer;
        if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return false;
        return std::find(out.begin(), out.end(), c) == out.end();
    };
    ownPairs_.query(box, [&](const PairShape& s) {
        if (wanted(s.rec->collider) && test(*s.fixture->GetShape(), s.child, s.body->xf)) out.push_back(s.rec->collider);
    });
    auto simulated = [&](b2Fixture* f) {
        ColliderRecord* r = recordOf(f);
        if (!r || f->GetBody()->GetType() != b2_dynamicBody || !wanted(r->collider)) return true;
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (test(*f->GetShape(), i, f->GetBody()->GetTransform())) {
                out.push_back(r->collider);
                break;
            }
        return true;
    };
    FixtureVisitor fromBox2D(simulated);
    if (box2dSteps_) world_.QueryAABB(&fromBox2D, box);
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->creationOrder() > b->creationOrder(); });
    return out;
}

std::vector<Collider2D*> WorldImpl::pointQuery(Vec2 p, uint32_t mask) {
    b2Vec2 v = toB2(p);
    b2AABB box;
    box.lowerBound = v - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = v + b2Vec2(1e-4f, 1e-4f);
    return query(box, mask, [v](const b2Shape& s, int child, const b2Transform& xf) { return child == 0 && s.TestPoint(xf, v); });
}

std::vector<Collider2D*> WorldImpl::circleQuery(Vec2 c, float radius, uint32_t mask) {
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

}  // namespace physics_detail

// ------------------------------------------------------------------------------------ PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<WorldImpl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    if (!timeSteps) return impl_->step(dt, gravity);
    auto t0 = std::chrono::steady_clock::now();
    impl_->step(dt, gravity);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
void PhysicsWorld::syncTransforms() { impl_->syncTransforms(); }

Collider2D* PhysicsWorld::overlapPoint(Vec2 p, uint32_t layerMask) {
    auto all = overlapPointAll(p, layerMask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 p, uint32_t layerMask) { return impl_->pointQuery(p, layerMask); }
Collider2D* PhysicsWorld::overlapCircle(Vec2 c, float r, uint32_t layerMask) {
    auto all = overlapCircleAll(c, r, layerMask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 c, float r, uint32_t layerMask) {
    return impl_->circleQuery(c, r, layerMask);
}

int PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
int PhysicsWorld::fixtureCount() const { return impl_->fixtureCount(); }

}  // namespace tc
