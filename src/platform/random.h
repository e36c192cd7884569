#pragma once
#include <cmath>
#include <cstdint>
#include <random>

namespace tc {

// The one shared generator; play scripts and tests seed it for repeatable runs.
// The engine (mt19937) is the same everywhere by definition, but the standard distributions are
// not: each standard library maps its output to a range its own way. So the mapping is ours, and
// a seed gives the same game on the desktop and in the browser. It is the mapping the desktop
// build always had (GNU's), so recorded runs keep their numbers.
class Random {
public:
    static void seed(uint32_t s) { engine().seed(s); }
    // Integer in [min, maxExclusive); returns min when the range is empty.
    static int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(min));
        return int(int64_t(min) + int64_t(below(span)));
    }
    // Float in [min, max].
    static float range(float min, float max) {
        if (max <= min) return min;
        return unit() * (max - min) + min;
    }
    static std::mt19937& engine() {
        static std::mt19937 e(12345);
        return e;
    }

    // Uniform in [0, span), span > 0: a 64-bit multiply keeps the high word, and the rare draws
    // whose low word falls in the biased band are drawn again (no modulo bias, one draw usually).
    static uint32_t below(uint32_t span) {
        uint64_t product = uint64_t(next()) * span;
        uint32_t low = uint32_t(product);
        if (low < span) {
            uint32_t threshold = uint32_t(-span) % span;
            while (low < threshold) {
                product = uint64_t(next()) * span;
                low = uint32_t(product);
            }
        }
        return uint32_t(product >> 32);
    }
    // Uniform in [0, 1): one 32-bit draw scaled in float, rounding up to 1 pulled back below it.
    static float unit() {
        float r = float(next()) / 4294967296.0f;
        return r >= 1.0f ? std::nextafter(1.0f, 0.0f) : r;
    }

private:
    static uint32_t next() { return uint32_t(engine()()); }
};

}  // namespace tc
