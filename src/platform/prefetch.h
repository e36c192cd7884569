#pragma once
// Asking the cache for memory a walk will read soon. Past a few thousand items a frame waits on
// memory more than it computes, so the long walks ask for what lies a few items ahead.
#include <cstddef>

namespace tc {

// The `lines` cache lines' worth of memory from p, without waiting for any.
inline void prefetchLines(const void* p, size_t lines) {
    for (size_t k = 0; k < lines; ++k) __builtin_prefetch(static_cast<const char*>(p) + 64 * k);
}

template <class T> void prefetchAll(const T* p) { prefetchLines(p, (sizeof(T) + 63) / 64); }

}  // namespace tc
