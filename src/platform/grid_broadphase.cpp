#include "platform/grid_broadphase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tc {

namespace {

uint32_t hashCell(int32_t x, int32_t y) {
    uint64_t k = (uint64_t(uint32_t(x)) << 32) | uint32_t(y);
    k *= 0x9e3779b97f4a7c15ull;
    return uint32_t(k >> 32);
}

[[maybe_unused]] int32_t cellIndex(float v, float inv) {
    // Far-away or broken coordinates share the outermost cells rather than overflowing.
    float c = v * inv;
    constexpr float kLimit = 1 << 30;
    if (!(c > -kLimit)) return -(1 << 30);
    if (!(c < kLimit)) return 1 << 30;
    auto i = int32_t(c);  // rounds towards zero; floor without a library call
    return float(i) > c ? i - 1 : i;
}

#if defined(__SSE2__)
// A box's four floats in one register, joined from its halves where they lie (in registers, when
// a moved box comes in): read back whole from memory just after being written in halves, it would
// wait for the writes to land.
__m128 whole(const b2AABB& box) {
    return _mm_castpd_ps(_mm_set_pd(std::bit_cast<double>(box.upperBound), std::bit_cast<double>(box.lowerBound)));
}

// Every moved box asks this: the four corners at once, clamped as cellIndex does (max gives its
// second operand for NaN, so NaN goes to the lowest cell) and floored by truncating and stepping
// down where that rounded up.
[[gnu::always_inline]] inline void cellRange(__m128 box, float inv, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
    constexpr float kLimit = 1 << 30;
    __m128 c = _mm_mul_ps(box, _mm_set1_ps(inv));
    c = _mm_min_ps(_mm_max_ps(c, _mm_set1_ps(-kLimit)), _mm_set1_ps(kLimit));
    __m128i i = _mm_cvttps_epi32(c);
    i = _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), c)));
    int32_t lx = _mm_cvtsi128_si32(i), ly = _mm_cvtsi128_si32(_mm_shuffle_epi32(i, _MM_SHUFFLE(1, 1, 1, 1)));
    int32_t ux = _mm_cvtsi128_si32(_mm_shuffle_epi32(i, _MM_SHUFFLE(2, 2, 2, 2)));
    int32_t uy = _mm_cvtsi128_si32(_mm_shuffle_epi32(i, _MM_SHUFFLE(3, 3, 3, 3)));
    x0 = lx, y0 = ly, x1 = std::max(lx, ux), y1 = std::max(ly, uy);
}
#endif

}  // namespace

void GridBroadphase::range(const b2AABB& box, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const {
#if defined(__SSE2__)
    cellRange(whole(box), inv_, x0, y0, x1, y1);
#else
    x0 = cellIndex(box.lowerBound.x, inv_);
    y0 = cellIndex(box.lowerBound.y, inv_);
    x1 = std::max(x0, cellIndex(box.upperBound.x, inv_));
    y1 = std::max(y0, cellIndex(box.upperBound.y, inv_));
#endif
}

int32_t GridBroadphase::findCell(int32_t x, int32_t y) const {
    if (table_.empty()) return -1;
    size_t mask = table_.size() - 1;
    for (size_t i = hashCell(x, y) & mask;; i = (i + 1) & mask) {
        int32_t c = table_[i];
        if (c < 0) return -1;
        const Cell& cell = cells_[size_t(c)];
        if (cell.x == x && cell.y == y) return c;
    }
}

void GridBroadphase::growTable() {
    std::vector<int32_t> table(std::max<size_t>(64, table_.size() * 2), -1);
    size_t mask = table.size() - 1;
    for (size_t c = 0; c < cells_.size(); ++c) {
        size_t i = hashCell(cells_[c].x, cells_[c].y) & mask;
        while (table[i] >= 0) i = (i + 1) & mask;
        table[i] = int32_t(c);
    }
    table_ = std::move(table);
}

int32_t GridBroadphase::cellFor(int32_t x, int32_t y) {
    if (int32_t c = findCell(x, y); c >= 0) return c;
    if ((cells_.size() + 1) * 2 > table_.size()) growTable();  // at most half full
    int32_t c = int32_t(cells_.size());
    cells_.push_back(Cell{x, y, {}});
    size_t mask = table_.size() - 1;
    size_t i = hashCell(x, y) & mask;
    while (table_[i] >= 0) i = (i + 1) & mask;
    table_[i] = c;
    return c;
}

void GridBroadphase::link(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    int32_t x0, y0, x1, y1;
    range(hot_[size_t(id)].box, x0, y0, x1, y1);
    int64_t count = (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
    if (count > kBigCells) {
        p.big = true;
        big_.push_back(id);
        return;
    }
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    p.cellCount = 0;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            int32_t c = cellFor(x, y);
            cells_[size_t(c)].ids.push_back(id);
            if (count <= kKeptCells) p.cells[p.cellCount++] = c;
        }
}

void GridBroadphase::unlinkFrom(int32_t cell, int32_t id) {
    auto& ids = cells_[size_t(cell)].ids;
    ids.swapErase(size_t(std::find(ids.begin(), ids.end(), id) - ids.begin()));
}

void GridBroadphase::unlink(int32_t id) {
    Proxy& p = proxies_[size_t(id)];
    if (p.big) {
        big_.erase(std::find(big_.begin(), big_.end(), id));
        p.big = false;
        return;
    }
    if (p.cellCount > 0) {
        for (int i = 0; i < p.cellCount; ++i) unlinkFrom(p.cells[i], id);
    } else {
        for (int32_t y = p.y0; y <= p.y1; ++y)
            for (int32_t x = p.x0; x <= p.x1; ++x) unlinkFrom(findCell(x, y), id);
    }
    p.x1 = p.x0 - 1;
    p.cellCount = 0;
}

int32_t GridBroadphase::add(const b2AABB& box) {
    int32_t id = takeSlot(proxies_, freeList_, [](const Proxy& p) { return p.nextFree; });
    if (hot_.size() < proxies_.size()) hot_.emplace_back();
    Proxy& p = proxies_[size_t(id)];
    p = Proxy{};
    hot_[size_t(id)].box = box;
    ++live_;
    link(id);
    return id;
}

void GridBroadphase::move(int32_t id, b2AABB box) {
    Proxy& p = proxies_[size_t(id)];
    int32_t x0, y0, x1, y1;
#if defined(__SSE2__)
    __m128 v = whole(box);
    _mm_storeu_ps(&hot_[size_t(id)].box.lowerBound.x, v);
    cellRange(v, inv_, x0, y0, x1, y1);
#else
    hot_[size_t(id)].box = box;
    range(box, x0, y0, x1, y1);
#endif
    if (!p.big && x0 == p.x0 && y0 == p.y0 && x1 == p.x1 && y1 == p.y1) return;
    unlink(id);
    link(id);
}

void GridBroadphase::remove(int32_t id) {
    unlink(id);
    Proxy& p = proxies_[size_t(id)];
    p.nextFree = freeList_;
    freeList_ = id;
    if (--live_ == 0) {
        // An empty grid (a scene went) forgets its cells, so they never pile up across scenes.
        proxies_.clear();
        hot_.clear();
        freeList_ = -1;
        cells_.clear();
        table_.clear();
    }
}

}  // namespace tc
