#pragma once
// A uniform grid of square cells over the plane, each listing the boxes that touch it: the
// broadphase for our own pairs of fixed colliders and moved items. A box that stays within its
// cells costs nothing to move; a query looks at a few cells, each found in a hash table. Boxes
// wider than a few dozen cells go on a list that every query reads.
//
// Nothing is allocated once the cells a scene uses exist, so a steady frame allocates nothing.
#include <box2d/b2_collision.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/pools.h"

namespace tc {

class GridBroadphase {
public:
    explicit GridBroadphase(float cellSize = 2.0f) : inv_(1.0f / cellSize) {}

    int32_t add(const b2AABB& box);
    void move(int32_t id, b2AABB box);
    void remove(int32_t id);
    size_t size() const { return live_; }

    // Calls fn(id) once for each box whose cells meet `box` and whose box overlaps it;
    // fn returns false to stop.
    template <class F> void query(const b2AABB& box, F&& fn) {
        nextStamp();
        for (int32_t id : big_)
            if (!visit(id, box, fn)) return;
        int32_t x0, y0, x1, y1;
        range(box, x0, y0, x1, y1);
        if ((int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1) > int64_t(cells_.size())) {
            // A query wider than the grid's used cells reads those cells instead.
            for (auto& cell : cells_)
                if (cell.x >= x0 && cell.x <= x1 && cell.y >= y0 && cell.y <= y1)
                    for (int32_t id : cell.ids)
                        if (!visit(id, box, fn)) return;
            return;
        }
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) {
                int32_t c = findCell(x, y);
                if (c < 0) continue;
                for (int32_t id : cells_[size_t(c)].ids)
                    if (!visit(id, box, fn)) return;
            }
    }

    // The same for the cells box `id` lies in, itself left out: a moved box looking for what it
    // touches needs no cell lookups.
    template <class F> void queryAround(int32_t id, F&& fn) {
        const Proxy& p = proxies_[size_t(id)];
        if (p.cellCount == 0) {
            return query(hot_[size_t(id)].box, [&](int32_t other) { return other == id || fn(other); });
        }
        const b2AABB box = hot_[size_t(id)].box;
        const Apart apart(box);
        // A box seen in two of our cells is told of once, by its stamp. Stamping always costs
        // less than a branch on how many cells there are, which goes either way.
        nextStamp();
        int32_t met[kKeptCells * kCellPlaces];
        int n = 0;
        for (int i = 0; i < p.cellCount; ++i) {
            const Cell& cell = cells_[size_t(p.cells[i])];
            if (cell.ids.spilled()) {
                if (!scanCell(cell, id, apart, fn)) return;
            } else {
                n = collect(cell, id, apart, met, n);
            }
        }
        for (int k = 0; k < n; ++k)
            if (!tell(met[k], fn)) return;
        for (int32_t other : big_)
            if (other != id && !visit(other, box, fn)) return;
    }

private:
    static constexpr int kKeptCells = 4;  // a box over this many cells or fewer remembers them
    struct Proxy {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cell range; empty when big or free
        bool big = false;
        int32_t nextFree = -1;
        int32_t cellCount = 0;  // 0: not remembered (big, free, or over kKeptCells)
        int32_t cells[kKeptCells];
    };
    // What a query reads of every box it meets, kept apart and dense.
    struct Hot {
        b2AABB box;
        uint32_t stamp = 0;
    };
    struct Cell {
        int32_t x, y;
        InlineList<int32_t, 6> ids;  // a few in place, so reading a cell is one cache line
    };
    static constexpr int32_t kBigCells = 64;  // a box over more cells than this goes on the big list

    static constexpr size_t kCellPlaces = decltype(Cell::ids)::kKept;

    // Whether a box lies apart from a given one: b2TestOverlap's answer negated, NaN included,
    // with no branch. With SSE the four gaps are one subtraction: the upper corners go in negated,
    // and -u - (-l) is exactly l - u.
    struct Apart {
#if defined(__SSE2__)
        explicit Apart(const b2AABB& box) {
            flip = _mm_castsi128_ps(_mm_set_epi32(int32_t(0x80000000u), int32_t(0x80000000u), 0, 0));
            __m128 b = _mm_loadu_ps(&box.lowerBound.x);
            query = _mm_xor_ps(_mm_shuffle_ps(b, b, _MM_SHUFFLE(1, 0, 3, 2)), flip);  // (ux, uy, -lx, -ly)
        }
        bool operator()(const b2AABB& other) const {
            __m128 gaps = _mm_sub_ps(_mm_xor_ps(_mm_loadu_ps(&other.lowerBound.x), flip), query);
            return _mm_movemask_ps(_mm_cmpgt_ps(gaps, _mm_setzero_ps())) != 0;
        }
        __m128 flip, query;
#else
        explicit Apart(const b2AABB& box) : box(box) {}
        bool operator()(const b2AABB& other) const {
            return (other.lowerBound.x - box.upperBound.x > 0) | (other.lowerBound.y - box.upperBound.y > 0) |
                   (box.lowerBound.x - other.upperBound.x > 0) | (box.lowerBound.y - other.upperBound.y > 0);
        }
        b2AABB box;
#endif
    };

    // Appends to met the boxes of a cell that has not spilled which overlap, the box itself left
    // out, without a branch per box: which neighbours overlap is hard to foresee, and a missed
    // guess costs more than the test.
    int collect(const Cell& cell, int32_t self, const Apart& apart, int32_t* met, int n) const {
        const int32_t* places = cell.ids.keptPlaces();
        const Hot* hot = hot_.data();
        for (size_t k = 0, count = cell.ids.size(); k < count; ++k) {
            int32_t other = places[k];
            met[n] = other;
            n += int(!apart(hot[other].box) & (other != self));
        }
        return n;
    }
    // A spilled cell, in runs of 32: which overlap is worked out for the run first, then fn hears
    // of those. False when fn said stop.
    template <class F> bool scanCell(const Cell& cell, int32_t self, const Apart& apart, F& fn) {
        const auto& ids = cell.ids;
        for (size_t from = 0; from < ids.size(); from += 32) {
            size_t to = std::min(ids.size(), from + 32);
            uint32_t hits = 0;
            for (size_t k = from; k < to; ++k) {
                int32_t other = ids[k];
                hits |= uint32_t(!apart(hot_[size_t(other)].box) & (other != self)) << (k - from);
            }
            for (; hits; hits &= hits - 1)
                if (!tell(ids[from + size_t(__builtin_ctz(hits))], fn)) return false;
        }
        return true;
    }
    // fn hears of an overlapping box unless it did already in this query.
    template <class F> bool tell(int32_t id, F& fn) {
        Hot& h = hot_[size_t(id)];
        if (h.stamp == stamp_) return true;
        h.stamp = stamp_;
        return fn(id);
    }
    template <class F> bool visit(int32_t id, const b2AABB& box, F& fn) {
        Hot& h = hot_[size_t(id)];
        if (h.stamp == stamp_) return true;
        h.stamp = stamp_;
        if (!b2TestOverlap(h.box, box)) return true;
        return fn(id);
    }
    void nextStamp() {
        if (++stamp_ == 0) {  // wrapped: old stamps could pass for new ones
            for (auto& h : hot_) h.stamp = 0;
            stamp_ = 1;
        }
    }
    void range(const b2AABB& box, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const;
    int32_t findCell(int32_t x, int32_t y) const;
    int32_t cellFor(int32_t x, int32_t y);  // made when missing
    void link(int32_t id);
    void unlink(int32_t id);
    void unlinkFrom(int32_t cell, int32_t id);
    void growTable();

    float inv_;  // cells per unit
    std::vector<Proxy> proxies_;
    std::vector<Hot> hot_;  // beside proxies_, same index
    int32_t freeList_ = -1;
    size_t live_ = 0;
    std::vector<int32_t> big_;
    std::vector<Cell> cells_;
    std::vector<int32_t> table_;  // open addressing: index into cells_, -1 empty; size a power of two
    uint32_t stamp_ = 0;
};

}  // namespace tc
