#pragma once
// Gives render tests an X display: the one in DISPLAY, or a private Xvfb started for the test
// program and stopped at its end. Tests skip (with the reason) only when neither is possible.

#include <gtest/gtest.h>

#include <string>

namespace render_test {

// True when a display is available; otherwise `why` tells what failed.
bool EnsureDisplay(std::string& why);

// Keeps every library loaded so far loaded until exit. The GL driver is loaded and unloaded
// with the context; pinned, its process-lifetime allocations stay attributable (and
// suppressed) instead of surfacing as leaks from an unknown module.
void PinLoadedLibraries();

}  // namespace render_test

#define REQUIRE_DISPLAY()                                        \
  do {                                                           \
    std::string why_;                                            \
    if (!render_test::EnsureDisplay(why_)) GTEST_SKIP() << why_; \
  } while (0)
