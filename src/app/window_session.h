#pragma once
// Running a started world in the desktop window, shared by the modes that show one: a PNG of
// the frame at --at (--screenshot), a measured number of --frames, or real time until the window
// closes. In real time Escape and the loss of focus open the game's option screen (the pause)
// when there is one; without one Escape quits. Only in builds with the window front end.

#ifdef GAME_HAS_WINDOW

#include <functional>

#include "app/options.h"
#include "platform/scene/world.h"

namespace app {

// Exit code when the window or its GL resources cannot be made.
inline constexpr int kExitWindowFailed = 3;

// Runs `world`, already started, as `options` ask. `afterFrame` (may be empty) runs after every
// world frame, including the frames stepped before a screenshot. Returns the exit code.
int RunInWindow(engine::World& world, const WindowOptions& options,
                const std::function<void()>& afterFrame);

}  // namespace app

#endif  // GAME_HAS_WINDOW
