#pragma once
// The workings behind PhysicsWorld, shared by its files: physics.cpp (bookkeeping: records,
// syncing transforms, the step, contact dispatch, queries), physics_box2d.cpp (what components
// become in Box2D: fixtures, mass, joints), physics_components.cpp (the components' own calls).
// Internal to the platform.
#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "platform/pools.h"
#include "platform/physics.h"
#include "platform/physics_pairs.h"
#include "platform/physics_records.h"

namespace tc {

class World;

namespace physics_detail {

// Two colliders Box2D pairs, the older first.
struct ColliderPair {
    ColliderRecord* a;
    ColliderRecord* b;
    bool operator==(const ColliderPair& o) const { return a == o.a && b == o.b; }
};
struct ColliderPairHash {
    size_t operator()(const ColliderPair& k) const { return std::hash<const void*>()(k.a) * 31 + std::hash<const void*>()(k.b); }
};
// How many fixture pairs of two colliders touch in Box2D: the pair begins with the first and
// ends with the last.
struct Box2DContact {
    int fixtureContacts = 0;
    bool trigger = false;
};

class WorldImpl : public b2ContactListener, public b2DestructionListener, public OwnPairs::Listener {
public:
    explicit WorldImpl(World& owner);
    ~WorldImpl() override;

    // ---- components come and go (physics.cpp)
    void add(Collider2D& c);
    void remove(Collider2D& c);
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addJoint(WheelJoint2D& j);
    void removeJoint(WheelJoint2D& j);
    void forgetEvents(Collider2D* c);  // a destroyed collider is in no queued event

    // ---- per step (physics.cpp)
    void step(float dt, Vec2 gravity);
    void syncTransforms();
    void syncBodySettings(BodyRecord& b);

    // ---- queries (physics.cpp)
    std::vector<Collider2D*> pointQuery(Vec2 p, uint32_t mask);
    std::vector<Collider2D*> circleQuery(Vec2 c, float radius, uint32_t mask);
    // The transform our own tests see: ours for non-dynamic bodies, Box2D's for the simulated.
    static const b2Transform& testTransform(const ColliderRecord& r);

    // ---- Box2D's side (physics_box2d.cpp)
    static void applyMass(BodyRecord& b);
    void syncJoint(WheelJoint2D& j);

    // ---- tools and tests
    int bodyCount() const { return world_.GetBodyCount(); }
    int fixtureCount() const;

private:
    // A begin or end, delivered to both sides' hooks after the step.
    struct Event {
        Collider2D* a;
        Collider2D* b;
        bool begin;
        bool trigger;
        Vec2 point;
        Vec2 velA, velB;
    };

    // physics.cpp: contacts and events
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* j) override;
    void SayGoodbye(b2Fixture*) override {}
    void pairChanged(ColliderRecord& a, ColliderRecord& b, bool begin, bool trigger) override;
    void queue(ColliderRecord& a, ColliderRecord& b, bool begin, bool trigger, Vec2 point);
    bool deliver(const Event& e, int side);
    void deliverAll();
    void prefetchSides(const Event& e, int step);
    static Vec2 centreOf(const ColliderRecord& r);

    // physics.cpp: records
    static Rigidbody2D* nearestBody(const Object& o);
    BodyRecord* makeBody(Object& o, Rigidbody2D* rb);
    void dropBody(BodyRecord* b);
    ObjectNode& nodeOf(Object& o);
    void forgetNode(Object& o, ColliderRecord* r, BodyRecord* b);
    void rehome(Object& top);

    // physics.cpp: syncing. Moved objects hand over their bodies (placed at the object's pose)
    // and colliders (checked for a new place or shape); Box2D's solver hands poses back.
    void collectMoved(Object& o);
    bool syncAlone(ObjectNode& node);
    void syncBody(BodyRecord& b);
    bool placeBody(BodyRecord& b);
    void writeBack();
    void syncCollider(ColliderRecord& r);
    void updateLive();  // Box2D steps while some body can move by itself
    void flushStale();

    template <class Test> std::vector<Collider2D*> query(const b2AABB& box, uint32_t mask, const Test& test);

    // physics_box2d.cpp
    void buildFixtures(ColliderRecord& r);
    void addShape(ColliderRecord& r, const b2Shape& s);
    void addPolygon(ColliderRecord& r, const std::vector<Vec2>& ownPoints);
    void addCircle(ColliderRecord& r, const CircleCollider2D& circle);
    void addEdges(ColliderRecord& r, const std::vector<Vec2>& points);
    void addShapes(ColliderRecord& r);
    static bool shapeChanged(const ColliderRecord& r);
    void wakeAround(ColliderRecord& r);
    void tryJoint(WheelJoint2D& j);

    World& owner_;
    b2World world_{b2Vec2(0, -9.81f)};
    RecordPool<BodyRecord> bodyPool_;
    RecordPool<ColliderRecord> colliderPool_;
    RecordPool<ObjectNode> nodePool_;
    std::vector<BodyRecord*> bodies_;
    std::vector<ColliderRecord*> colliders_;
    std::vector<WheelJoint2D*> joints_;  // in the world; those without a Box2D joint wait for their bodies
    std::unordered_map<ColliderPair, Box2DContact, ColliderPairHash> box2dContacts_;
    std::vector<Event> events_, delivering_;
    OwnPairs ownPairs_{*this};
    std::vector<BodyRecord*> rigid_;              // bodies of Rigidbody2D components (few)
    std::vector<BodyRecord*> staleBodies_;        // placed while Box2D was idle
    std::vector<BodyRecord*> bodySync_;           // to place again from their objects
    std::vector<ColliderRecord*> colliderSync_;   // to check for a new place or shape
    bool box2dSteps_ = false;                  // some body simulates: Box2D steps and is kept current
    bool box2dBuffered_ = false;               // Box2D's broadphase has buffered work to clear
};

}  // namespace physics_detail
}  // namespace tc
