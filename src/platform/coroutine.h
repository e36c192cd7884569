// <coroutine>, or the names it holds where the standard library still keeps them in
// std::experimental (the libc++ of the browser build's toolchain).
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
