// The arena mode in the terminal: one fight in the arena scene without a window. The hero of
// --hero fights with its AI on, casting its summoning skill for two companions, beside the
// --allies against the enemies of --enemies until one side is gone (or --time-limit, 600 s of
// game time by default, ends it undecided). Prints the winner, the game time and each side's
// losses; deterministic by seed. Chosen by --arena --headless, and by --arena alone in a build
// without the window (arena_window_mode.cpp shows the fight otherwise).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/arena_session.h"
#include "app/flag_checks.h"
#include "app/interrupt.h"
#include "app/mode.h"
#include "platform/scene/world.h"
#include "platform/util/event_log.h"

namespace app {
namespace {

constexpr float kFrameSeconds = 0.02f;
constexpr double kDefaultLimit = 600.0;
// Units one side may field from the command line: together with the hero and its companions
// both sides fit the navigation crowd, and a fight stays near real time or faster.
constexpr size_t kMaxUnitsPerSide = 250;

bool IsSideList(const std::string& text) {
  return CountKinds(text) <= kMaxUnitsPerSide;
}

bool IsFriendList(const std::string& text) {
  return CountKinds(text) <= 2;
}

// The arena's flags, shared with the window arena mode.
void AddFlags(CLI::App& cli, Options& o) {
  cli.add_flag("--arena", o.arena.enabled,
               "Fight one battle in the arena scene: in the window, or with --headless in the "
               "terminal, printing its result");
  cli.add_option("--hero", o.arena.hero,
                 "Arena or --scene: the hero kind (default RookieNight in the arena, the run's "
                 "default hero with --scene)");
  cli.add_option("--friends", o.arena.friends,
                 "Arena or --scene: the two companion kinds, comma-separated (default: two other "
                 "heroes)")
      ->check(Check(&IsFriendList, "at most two companion kinds", "KIND,KIND"));
  const std::string most = "at most " + std::to_string(kMaxUnitsPerSide) + " units";
  cli.add_option("--allies", o.arena.allies,
                 "Arena: further allies beside the hero, comma-separated kinds (default none; " +
                     most + ")")
      ->check(Check(&IsSideList, most + " per side", "KIND,..."));
  cli.add_option("--enemies", o.arena.enemies,
                 "Arena: the enemy kinds, comma-separated (" + most + ")")
      ->capture_default_str()
      ->check(Check(&IsSideList, most + " per side", "KIND,..."));
  cli.add_option("--level", o.arena.level, "Arena: the level of every unit of the fight")
      ->check(CLI::Range(1, 100))
      ->capture_default_str();
}

bool Wants(const Options& o) {
  return o.arena.enabled;
}

int Run(const Options& options) {
  // From the start, so Ctrl-C during loading also ends with the summary and the end event.
  InterruptGuard interrupt;
  engine::World world;
  ArenaSession session;
  if (const int code = session.Start(world, options); code != 0) return code;

  // Any limit runs at least one frame; the command line keeps it within kMaxGameSeconds.
  const double limit = options.common.timeLimit > 0.0 ? options.common.timeLimit : kDefaultLimit;
  const auto frameLimit = static_cast<uint64_t>(std::max(1.0, std::round(limit / kFrameSeconds)));
  uint64_t frames = 0;
  game::ArenaBattle& battle = session.Battle();
  auto& log = world.Get<engine::EventLog>();
  while (!battle.Over() && frames < frameLimit && !InterruptGuard::Interrupted() && !log.Failed()) {
    world.Frame(kFrameSeconds);
    battle.Observe();
    ++frames;
  }
  const bool interrupted = InterruptGuard::Interrupted();
  const int code = session.Report(world, options, static_cast<double>(frames) * kFrameSeconds,
                                  frames, interrupted);
  if (code != 0) return code;
  return interrupted ? kExitInterrupted : 0;
}

const bool registered = RegisterMode({"arena", 10, &AddFlags, &Wants, &Run});

}  // namespace
}  // namespace app
