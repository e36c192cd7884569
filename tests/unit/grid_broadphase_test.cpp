// The grid must report exactly the boxes Box2D's box test says overlap, each once, whatever the
// boxes' sizes, however crowded a cell, and after any number of moves.
#include "platform/grid_broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace tc;

namespace {

b2AABB boxAt(float x, float y, float w, float h) {
    b2AABB b;
    b.lowerBound.Set(x, y);
    b.upperBound.Set(x + w, y + h);
    return b;
}

// Corners on a lattice of quarter units, so many boxes share an edge or a corner exactly; sizes
// from a point to wider than 64 cells (the list every query reads); a crowd in one cell.
b2AABB randomBox(std::mt19937& rng) {
    std::uniform_int_distribution<int> at(-40, 40), kind(0, 9), small(0, 8), wide(40, 160);
    float x = float(at(rng)) * 0.25f, y = float(at(rng)) * 0.25f;
    switch (kind(rng)) {
        case 0: return boxAt(x, y, float(wide(rng)) * 0.25f, float(wide(rng)) * 0.25f);
        case 1: return boxAt(float(small(rng)) * 0.125f, float(small(rng)) * 0.125f, 0.25f, 0.25f);  // the crowd
        case 2: return boxAt(x, y, 0, 0);
        default: return boxAt(x, y, float(small(rng)) * 0.5f, float(small(rng)) * 0.5f);
    }
}

struct Scene {
    GridBroadphase grid;
    std::vector<int32_t> ids;
    std::vector<b2AABB> boxes;  // by id

    void add(const b2AABB& b) {
        int32_t id = grid.add(b);
        if (boxes.size() <= size_t(id)) boxes.resize(size_t(id) + 1);
        boxes[size_t(id)] = b;
        ids.push_back(id);
    }
    void move(int32_t id, const b2AABB& b) {
        grid.move(id, b);
        boxes[size_t(id)] = b;
    }
    // What Box2D's box test says overlaps `box`, leaving `self` out; sorted, so a repeat shows.
    std::vector<int32_t> expected(const b2AABB& box, int32_t self = -1) const {
        std::vector<int32_t> out;
        for (int32_t other : ids)
            if (other != self && b2TestOverlap(boxes[size_t(other)], box)) out.push_back(other);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<int32_t> expectedAround(int32_t id) const { return expected(boxes[size_t(id)], id); }
    // What a grid query reports, sorted the same way.
    template <class Query> static std::vector<int32_t> heard(Query&& query) {
        std::vector<int32_t> out;
        query([&](int32_t other) {
            out.push_back(other);
            return true;
        });
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<int32_t> around(int32_t id) {
        return heard([&](auto fn) { grid.queryAround(id, fn); });
    }
    std::vector<int32_t> in(const b2AABB& box) {
        return heard([&](auto fn) { grid.query(box, fn); });
    }
};

}  // namespace

TEST(GridBroadphase, ReportsExactlyTheOverlappingBoxesOnceAcrossMoves) {
    std::mt19937 rng(20261224);
    Scene s;
    for (int i = 0; i < 300; ++i) s.add(randomBox(rng));
    std::uniform_int_distribution<size_t> pick(0, s.ids.size() - 1);
    for (int round = 0; round < 6; ++round) {
        for (int32_t id : s.ids) {
            auto got = s.around(id);
            ASSERT_EQ(got, s.expectedAround(id)) << "round " << round << ", box " << id;  // sorted: a repeat shows too
        }
        b2AABB probe = randomBox(rng);
        ASSERT_EQ(s.in(probe), s.expected(probe)) << "round " << round;
        for (int k = 0; k < 120; ++k) s.move(s.ids[pick(rng)], randomBox(rng));
    }
}

TEST(GridBroadphase, FarAwayAndBrokenCoordinatesShareTheOutermostCells) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    Scene s;
    s.add(boxAt(1e30f, 1e30f, 1e29f, 1e29f));
    s.add(boxAt(1.05e30f, 1.05e30f, 1e29f, 1e29f));  // overlaps the first, far past the grid's reach
    s.add(boxAt(-1e30f, -1e30f, 1, 1));
    s.add(boxAt(-1e30f, -1e30f, 2, 2));  // overlaps the third
    s.add(boxAt(-3.5f, -0.5f, 1.5f, 1.0f));  // negative, within one cell of the origin
    s.add(boxAt(-2.0f, -0.25f, 2.0f, 0.5f));  // meets the one before at x = -2 exactly
    for (size_t k = 0; k < s.ids.size(); ++k)
        EXPECT_EQ(s.around(s.ids[k]), s.expectedAround(s.ids[k])) << "box " << k;
    // Infinite and NaN boxes go in and out, and move, without harm; they hear of no finite box far off.
    int32_t broken = s.grid.add(boxAt(nan, nan, 1, 1));
    int32_t endless = s.grid.add(b2AABB{b2Vec2(-inf, -inf), b2Vec2(inf, inf)});
    s.grid.move(broken, boxAt(0, nan, 1, 1));
    s.grid.move(endless, boxAt(inf, inf, 0, 0));
    bool heardOfFar = false;
    s.grid.queryAround(endless, [&](int32_t other) {
        heardOfFar |= other == s.ids[0] || other == s.ids[2];
        return true;
    });
    EXPECT_FALSE(heardOfFar);
    s.grid.remove(broken);
    s.grid.remove(endless);
    EXPECT_EQ(s.grid.size(), s.ids.size());
    for (int32_t id : s.ids) EXPECT_EQ(s.around(id), s.expectedAround(id));
}

TEST(GridBroadphase, AQueryStopsWhenTold) {
    Scene s;
    for (int i = 0; i < 10; ++i) s.add(boxAt(0, 0, 0.5f, 0.5f));  // one crowded cell, spilled past its places
    int heard = 0;
    s.grid.queryAround(s.ids[0], [&](int32_t) { return ++heard < 3; });
    EXPECT_EQ(heard, 3);
}
