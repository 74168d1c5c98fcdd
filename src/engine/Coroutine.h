#pragma once
// The coroutine types the routines use, from <coroutine>, or from <experimental/coroutine> where
// the standard library has only that (the one emscripten 3.1 ships).
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::co
#else
#include <experimental/coroutine>
namespace eng::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::co
#endif
