#pragma once
// Gives render tests an X display: the one in DISPLAY, or a private Xvfb started for the test
// program and stopped at its end. Tests skip (with the reason) only when neither is possible.

#include <gtest/gtest.h>

#include <string>

namespace render_test {

// True when a display is available; otherwise `why` tells what failed.
bool EnsureDisplay(std::string& why);

}  // namespace render_test

#define REQUIRE_DISPLAY()                                               \
  do {                                                                  \
    std::string why_;                                                   \
    if (!render_test::EnsureDisplay(why_)) GTEST_SKIP() << why_;        \
  } while (0)
