#pragma once
// Contacts Box2D never looks for: pairs of colliders whose bodies are both non-dynamic (a dragged
// item over a fixed target). Their shapes sit in a uniform grid of our own; each collider that
// moved (or is new) is tested against its neighbours there once per step, and what it touches is
// kept on both records, so a pair begins once and ends once. Internal to the platform.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/grid_broadphase.h"
#include "platform/physics_records.h"

namespace tc::physics_detail {

// What a pair test reads of a shape in the grid, kept dense by grid id: a moved item looks at its
// neighbours without chasing their records.
struct PairShape {
    ColliderRecord* rec = nullptr;
    const BodyRecord* body = nullptr;
    b2Fixture* fixture = nullptr;
    int child = 0;
    bool rect = false;  // an axis-aligned rectangle in the world: `core` and `skin` are exact
    float skin = 0;
    b2AABB core{};
};

class OwnPairs {
public:
    // Hears each pair that begins or ends. It must only queue what it hears: the records are
    // being walked meanwhile.
    struct Listener {
        virtual void pairChanged(ColliderRecord& a, ColliderRecord& b, bool begin, bool trigger) = 0;

    protected:
        ~Listener() = default;
    };
    explicit OwnPairs(Listener& listener) : listener_(listener) {}

    // Puts the collider's shapes where its body is now, or takes them out of the grid when its
    // body is no longer fixed, and queues a test of its pairs: always, or only if it is in the
    // grid or touches something (a collider out of both has nothing to find or lose).
    // Tests wait for the end of the step; they run in the order of the bodies (and of the
    // colliders on a body), so events come out the same whatever order things moved in.
    enum class Retest { Always, IfPaired };
    void place(ColliderRecord& r, Retest retest);
    void testQueued();
    // Out of the grid, and off the test queue.
    void drop(ColliderRecord& r);
    void unqueueTest(ColliderRecord& r);
    // A body's place in the world's list, or a collider's on its body, changed.
    void testOrderChanged() { orderStale_ = true; }
    // Every pair of r ends (r leaves the world).
    void endAll(ColliderRecord& r);

    // fn(shape) for each shape whose box overlaps `box`.
    template <class F> void query(const b2AABB& box, F&& fn) {
        grid_.query(box, [&](int32_t id) {
            fn(static_cast<const PairShape&>(shapes_[size_t(id)]));
            return true;
        });
    }

private:
    void placeShapes(ColliderRecord& r);
    void queueTest(ColliderRecord& r);
    void test(ColliderRecord& r);
    void applyChanges();
    void findTouching(ColliderRecord& r);
    b2AABB placeShape(GridShape& g, const BodyRecord& body, PairShape& shape);  // also its box

    Listener& listener_;
    GridBroadphase grid_;
    std::vector<PairShape> shapes_;  // by grid id
    // Waiting tests, each with its place in the test order as it was queued (made again for all
    // when an order changed meanwhile, which is rare: a body or collider went).
    std::vector<std::pair<uint64_t, ColliderRecord*>> queue_;
    bool orderStale_ = false;
    std::vector<ColliderRecord*> found_;                       // scratch: what one test finds
    // Pairs the tests found beginning or ending, made once every test has run.
    struct Change {
        ColliderRecord* self;
        ColliderRecord* other;
        bool begin;
    };
    std::vector<Change> changes_;
};

}  // namespace tc::physics_detail
