#pragma once
// C++20 coroutines. Some standard libraries (the browser toolchain's among them) still ship them
// only under std::experimental; the compiler finds them there as well.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
