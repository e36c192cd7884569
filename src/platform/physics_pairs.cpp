#include "platform/physics_pairs.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace tc::physics_detail {

namespace {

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

enum class Answer { No, Yes, AskBox2D };

// Box2D's overlap test for two world-aligned rectangles with skins, decided without its distance
// routine where the answer is clear: cores that meet overlap; cores apart along one axis only are
// that gap apart, which the skins bridge or not. Corners and gaps within a hair of the skins go
// to Box2D, so the answer is always the one it gives.
Answer rectOverlap(const PairShape& a, const PairShape& b) {
    float gx = std::max(b.core.lowerBound.x - a.core.upperBound.x, a.core.lowerBound.x - b.core.upperBound.x);
    float gy = std::max(b.core.lowerBound.y - a.core.upperBound.y, a.core.lowerBound.y - b.core.upperBound.y);
    if (gx <= 0 && gy <= 0) return Answer::Yes;
    if (gx > 0 && gy > 0) return Answer::AskBox2D;
    float gap = std::max(gx, gy), skins = a.skin + b.skin;
    float scale = std::max({1.0f, std::fabs(a.core.lowerBound.x), std::fabs(a.core.upperBound.x), std::fabs(a.core.lowerBound.y),
                            std::fabs(a.core.upperBound.y)});
    float hair = 1e-5f * scale;  // well above the rounding of Box2D's distance at this size
    if (gap < skins - hair) return Answer::Yes;
    if (gap > skins + hair) return Answer::No;
    return Answer::AskBox2D;
}

bool overlap(const PairShape& a, const PairShape& b) {
    if (a.rect && b.rect)
        if (Answer v = rectOverlap(a, b); v != Answer::AskBox2D) return v == Answer::Yes;
    return b2TestOverlap(a.fixture->GetShape(), a.child, b.fixture->GetShape(), b.child, a.body->xf, b.body->xf);
}

bool inGrid(const ColliderRecord& r) { return r.body->fixed && r.childCount > 0; }

// Tests run by body, then by the collider's place on it.
uint64_t testOrder(const ColliderRecord& r) {
    auto& list = r.body->colliders;
    bool alone = !r.body->rb;  // a static body of its own
    auto place = uint64_t(alone ? 0 : std::find(list.begin(), list.end(), &r) - list.begin());
    return uint64_t(r.body->index) << 32 | place;
}

}  // namespace

void OwnPairs::drop(ColliderRecord& r) {
    for (auto& g : r.gridShapes) {
        grid_.remove(g.gridId);
        shapes_[size_t(g.gridId)] = PairShape{};
    }
    r.gridShapes.clear();
}

// The shape's box at the body's transform, and what the pair test reads of it. An unturned
// rectangle is placed by adding the position, which is what Box2D's transform does with a rotation
// of exactly 1 and 0; its box is the core widened by the skin, as Box2D makes it.
// Inlined so the box stays in registers on its way to the grid: returned from a call, its two
// halves were joined through memory, and the grid's read of it waited for those writes to land.
[[gnu::always_inline]] inline b2AABB OwnPairs::placeShape(GridShape& g, const BodyRecord& body, PairShape& shape) {
    const b2Transform& xf = body.xf;
    shape.rect = g.rect && xf.q.s == 0 && xf.q.c == 1;
    if (!shape.rect) {
        g.fixture->GetShape()->ComputeAABB(&g.box, xf, g.child);
        return g.box;
    }
    shape.skin = g.skin;
    shape.core.lowerBound = g.localCore.lowerBound + xf.p;
    shape.core.upperBound = g.localCore.upperBound + xf.p;
    b2Vec2 skin(shape.skin, shape.skin);
    b2AABB box;
    box.lowerBound = shape.core.lowerBound - skin;
    box.upperBound = shape.core.upperBound + skin;
    g.box = box;
    return box;
}

void OwnPairs::place(ColliderRecord& r, Retest retest) {
    placeShapes(r);
    if (retest == Retest::Always || !r.gridShapes.empty() || !r.touching.empty()) queueTest(r);
}

void OwnPairs::placeShapes(ColliderRecord& r) {
    if (!inGrid(r)) {
        drop(r);
        return;
    }
    if (r.gridShapes.size() == r.childCount) {
        for (auto& g : r.gridShapes) {
            // The box goes on in registers: read back from memory just after its halves were
            // written, it would wait for the stores to land.
            grid_.move(g.gridId, placeShape(g, *r.body, shapes_[size_t(g.gridId)]));
        }
        return;
    }
    drop(r);
    for (auto* f : r.fixtures)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            GridShape g{f, i, -1, {}, false, f->GetShape()->m_radius, {}};
            g.rect = axisAlignedRect(*f->GetShape(), g.localCore);
            r.gridShapes.push_back(g);
        }
    for (auto& g : r.gridShapes) {
        PairShape shape{&r, r.body, g.fixture, g.child};
        placeShape(g, *r.body, shape);
        g.gridId = grid_.add(g.box);
        if (shapes_.size() <= size_t(g.gridId)) shapes_.resize(size_t(g.gridId) + 1);
        shapes_[size_t(g.gridId)] = shape;
    }
}

void OwnPairs::endAll(ColliderRecord& r) {
    for (auto& t : r.touching) {
        t.other->touching.eraseIf([&](const Touch& back) { return back.other == &r; });
        listener_.pairChanged(r, *t.other, false, t.trigger);
    }
    r.touching.clear();
}

void OwnPairs::queueTest(ColliderRecord& r) {
    if (r.testQueued) return;
    r.testQueued = true;
    queue_.push_back({testOrder(r), &r});
}

void OwnPairs::unqueueTest(ColliderRecord& r) {
    if (!r.testQueued) return;
    r.testQueued = false;
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const auto& q) { return q.second == &r; }), queue_.end());
}

void OwnPairs::testQueued() {
    if (orderStale_) {
        for (auto& [order, r] : queue_) order = testOrder(*r);
        orderStale_ = false;
    }
    auto byOrder = [](const auto& x, const auto& y) { return x.first < y.first; };
    if (!std::is_sorted(queue_.begin(), queue_.end(), byOrder)) std::sort(queue_.begin(), queue_.end(), byOrder);
    // Tests only queue events (hooks run after), so the queue holds still meanwhile.
    for (size_t i = 0; i < queue_.size(); ++i) {
        if (i + kPrefetchAhead < queue_.size()) prefetchAll(queue_[i + kPrefetchAhead].second);
        test(*queue_[i].second);
    }
    queue_.clear();
    applyChanges();
}

// The pairs that begin and end are found first and made afterwards: the other sides' records,
// colliders and objects lie all over memory, and meanwhile they are asked for a few changes ahead.
// A change is made against the lists as they are by then, so a pair both sides found (both moved)
// begins or ends once, as it would have had each test made its changes at once.
void OwnPairs::applyChanges() {
    constexpr size_t kColliderAhead = 4, kObjectAhead = 2;
    size_t n = changes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kColliderAhead < n) {
            const Change& c = changes_[i + kColliderAhead];
            __builtin_prefetch(c.other->collider);
            __builtin_prefetch(c.other->body);
        }
        if (i + kObjectAhead < n) __builtin_prefetch(&changes_[i + kObjectAhead].other->collider->object());
        const Change& c = changes_[i];
        ColliderRecord &r = *c.self, &o = *c.other;
        auto inR = std::find_if(r.touching.begin(), r.touching.end(), [&](const Touch& t) { return t.other == &o; });
        if (!c.begin) {
            if (inR == r.touching.end()) continue;
            bool trigger = inR->trigger;
            r.touching.erase(size_t(inR - r.touching.begin()));
            o.touching.eraseIf([&](const Touch& back) { return back.other == &r; });
            listener_.pairChanged(r, o, false, trigger);
        } else if (inR == r.touching.end()) {
            bool trigger = r.collider->isTrigger || o.collider->isTrigger;
            r.touching.push_back({&o, trigger});
            o.touching.push_back({&r, trigger});
            listener_.pairChanged(r, o, true, trigger);
        }
    }
    changes_.clear();
}

// found_ = the colliders r's shapes overlap now, on other bodies.
void OwnPairs::findTouching(ColliderRecord& r) {
    found_.clear();
    for (auto& g : r.gridShapes) {
        const PairShape& self = shapes_[size_t(g.gridId)];
        grid_.queryAround(g.gridId, [&](int32_t id) {
            const PairShape& o = shapes_[size_t(id)];
            if (o.body == r.body) return true;  // another shape on the same body
            if (std::find(found_.begin(), found_.end(), o.rec) != found_.end()) return true;
            if (overlap(self, o)) found_.push_back(o.rec);
            return true;
        });
    }
}

// Pairs that no longer touch end first; new ones begin in the order the colliders were made.
void OwnPairs::test(ColliderRecord& r) {
    r.testQueued = false;
    findTouching(r);
    // Nearly every test finds what the collider touched already, one thing or nothing: settled
    // by one comparison, without walking either list.
    if (found_.size() <= 1 && found_.size() == r.touching.size()) {
        ColliderRecord* now = found_.empty() ? nullptr : found_[0];
        ColliderRecord* before = r.touching.empty() ? nullptr : r.touching[0].other;
        if (now == before) return;
    }
    auto isFound = [this](ColliderRecord* x) { return std::find(found_.begin(), found_.end(), x) != found_.end(); };
    for (const Touch& t : r.touching)
        if (!isFound(t.other)) {
            changes_.push_back({&r, t.other, false});
            prefetchAll(t.other);
        }
    if (found_.size() > 1)
        std::sort(found_.begin(), found_.end(),
                  [](ColliderRecord* x, ColliderRecord* y) { return x->collider->creationOrder() < y->collider->creationOrder(); });
    for (auto* o : found_)
        if (std::none_of(r.touching.begin(), r.touching.end(), [&](const Touch& t) { return t.other == o; })) {
            changes_.push_back({&r, o, true});
            prefetchAll(o);
        }
}

}  // namespace tc::physics_detail
