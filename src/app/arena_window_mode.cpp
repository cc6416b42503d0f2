// The arena mode in the window: the fight of --arena shown as it happens, followed by the
// arena camera. The battle is watched after every frame and its two result lines are printed
// when it is decided; the window stays open until it is closed. Escape opens the option screen
// (the pause) and closes it again.
// --screenshot, --at, --frames and --size work as in the window mode. --headless leaves the
// fight to the terminal arena mode (arena_mode.cpp), which also declares the arena's flags.

#ifdef GAME_HAS_WINDOW

#include <cstdint>

#include "app/arena_session.h"
#include "app/mode.h"
#include "app/window_session.h"
#include "platform/scene/world.h"

namespace app {
namespace {

bool Wants(const Options& o) {
  return o.arena.enabled && !o.headless.enabled;
}

int Run(const Options& options) {
  engine::World world;
  ArenaSession session;
  if (const int code = session.Start(world, options); code != 0) return code;
  uint64_t frames = 0;
  bool reported = false;
  return RunInWindow(world, options.window, [&] {
    ++frames;
    if (reported) return;
    game::ArenaBattle& battle = session.Battle();
    battle.Observe();
    if (!battle.Over()) return;
    session.Report(world, options, world.Time().Now(), frames);
    reported = true;
  });
}

// Above the terminal arena mode, which takes --arena when this one does not want it.
const bool registered = RegisterMode({"arena-window", 11, nullptr, &Wants, &Run});

}  // namespace
}  // namespace app

#endif  // GAME_HAS_WINDOW
