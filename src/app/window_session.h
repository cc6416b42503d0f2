#pragma once
// Running a started world in the desktop window, shared by the modes that show one: a PNG of
// the frame at --at (--screenshot), a measured number of --frames, or a session until the
// window closes. In a session Escape and the loss of focus open the game's option screen (the
// pause) when there is one; without one Escape quits. Only in builds with the window front end.
//
// A session advances the world in frames of kWindowFrameSeconds: as many each drawn frame as
// real time asks for (so a slow frame is caught up and a fast display draws some frames
// twice), unless the caller paces it itself. Fixed frames make a session repeatable from its
// input alone (replays).

#ifdef GAME_HAS_WINDOW

#include <functional>

#include "app/options.h"
#include "app/real_time_pace.h"
#include "platform/scene/world.h"

namespace engine {
class WindowLoop;
}

namespace app {

// Exit code when the window or its GL resources cannot be made.
inline constexpr int kExitWindowFailed = 3;

struct WindowHooks {
  // Once the window is open (it is the world's input source and has set the screen size),
  // before the first frame.
  std::function<void(engine::WindowLoop&)> started;
  // After every world frame, including the frames stepped before a screenshot.
  std::function<void()> afterFrame;
  // How many world frames the coming drawn frame advances, given the real seconds since the
  // last one; empty: as many as real time asks for.
  std::function<int(engine::WindowLoop&, double realSeconds)> pace;
  // When a session ends (the window closed, Escape), not after a screenshot or measurement.
  std::function<void()> finished;
};

// Runs `world`, already started, as `options` ask. Returns the exit code.
int RunInWindow(engine::World& world, const WindowOptions& options, const WindowHooks& hooks);

}  // namespace app

#endif  // GAME_HAS_WINDOW
