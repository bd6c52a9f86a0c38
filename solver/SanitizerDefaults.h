#pragma once
// Included by exactly one source of each program that starts MPI under the
// address sanitizer. What Open MPI keeps at exit is suppressed by library
// name; the fast unwinder stops inside the components it loads and unloads,
// before the stack reaches those libraries, so the leak check unwinds fully.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_options() {
  return "fast_unwind_on_malloc=0";
}
#endif
