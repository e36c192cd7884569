#pragma once
// TC_ASSERT(cond, "what") checks an invariant of the platform's own bookkeeping: a handle table,
// a run table, an index into a list the platform keeps. A failure is a bug in this code, so it
// writes one line with the file and line and aborts. It is never used on content or outside
// input: those get an error line and play goes on.
//
// On in the test, sanitizer and fuzz builds (TINYCARE_ASSERTS, see CMakePresets.json); in a
// release build it compiles to nothing and the condition is not evaluated.

namespace tc {
[[noreturn]] void assertFailed(const char* file, int line, const char* condition, const char* what);
}  // namespace tc

#if TINYCARE_ASSERTS
#define TC_ASSERT(cond, what) (static_cast<bool>(cond) ? void(0) : ::tc::assertFailed(__FILE__, __LINE__, #cond, what))
#else
// sizeof keeps the condition compiled (names stay checked) without running it.
#define TC_ASSERT(cond, what) static_cast<void>(sizeof(static_cast<bool>(cond)))
#endif
