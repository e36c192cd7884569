#pragma once
#include <cmath>
#include <cstdint>

namespace tc {

// Game time is counted in exact ticks so that 240 frames of 1/60 s are exactly 4 s:
// 6,000,000 ticks a second hold both whole microseconds and whole 1/60 s frames.
using Ticks = int64_t;
constexpr Ticks kTicksPerSecond = 6'000'000;

// Waits written in seconds are taken to the microsecond, so 0.3f and 0.3 mean the same.
// (Rounded half up by hand: the same as llround for positive values, without a library call.)
inline Ticks secondsToTicks(double s) {
    if (!(s > 0)) return 0;
    double us = s * 1e6;
    if (!(us < 9.0e15)) return Ticks(std::llround(us)) * (kTicksPerSecond / 1'000'000);
    auto whole = Ticks(us);
    if (us - double(whole) >= 0.5) ++whole;
    return whole * (kTicksPerSecond / 1'000'000);
}
// Frame lengths are taken to the tick (1/60 s is exactly 100,000 ticks).
inline Ticks frameSecondsToTicks(double s) { return s > 0 ? Ticks(std::llround(s * double(kTicksPerSecond))) : 0; }
inline double ticksToSeconds(Ticks t) { return double(t) / double(kTicksPerSecond); }

}  // namespace tc
