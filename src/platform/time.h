#pragma once
#include <cmath>
#include <cstdint>

namespace tc {

// Game time is counted in exact ticks so that 240 frames of 1/60 s are exactly 4 s:
// 6,000,000 ticks a second hold both whole microseconds and whole 1/60 s frames.
using Ticks = int64_t;
constexpr Ticks kTicksPerSecond = 6'000'000;

// Waits written in seconds are taken to the microsecond, so 0.3f and 0.3 mean the same.
inline Ticks secondsToTicks(double s) {
    if (!(s > 0)) return 0;
    return Ticks(std::llround(s * 1e6)) * (kTicksPerSecond / 1'000'000);
}
// Frame lengths are taken to the tick (1/60 s is exactly 100,000 ticks).
inline Ticks frameSecondsToTicks(double s) { return s > 0 ? Ticks(std::llround(s * double(kTicksPerSecond))) : 0; }
inline double ticksToSeconds(Ticks t) { return double(t) / double(kTicksPerSecond); }

}  // namespace tc
