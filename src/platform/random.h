#pragma once
#include <cstdint>
#include <random>

namespace tc {

// The one shared generator; play scripts and tests seed it for repeatable runs.
class Random {
public:
    static void seed(uint32_t s) { engine().seed(s); }
    // Integer in [min, maxExclusive); returns min when the range is empty.
    static int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine());
    }
    // Float in [min, max].
    static float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine());
    }
    static std::mt19937& engine() {
        static std::mt19937 e(12345);
        return e;
    }
};

}  // namespace tc
