#pragma once
// One arena fight, shared by the terminal and the window arena modes: the game started, the
// arena scene loaded and the battle set up from --hero, --friends, --allies and --enemies, and
// the two result lines once it is decided.

#include <cstdint>

#include "app/options.h"
#include "control/arena_battle.h"
#include "platform/scene/world.h"

namespace app {

// Exit code of a fight the battle refuses (unknown or unsuitable kinds, no enemies).
inline constexpr int kExitBadArena = 2;

class ArenaSession {
 public:
  // Starts `world` (the current world) in the arena with the fight the options ask for.
  // Returns 0, or the exit code after printing the reason on stderr: kExitStartFailed when the
  // game or the arena scene cannot start, kExitBadArena when the battle refuses the kinds.
  int Start(engine::World& world, const Options& options);

  game::ArenaBattle& Battle() { return battle_; }

  // Writes the end event to the event log (and closes it) and prints the winner, the game time
  // and each side's losses on stdout. `frames` is the number of world frames run; an
  // interrupted fight ends with the reason "interrupted". Returns 0, or kExitEventLogFailed
  // after a message on stderr when the event log could not be written.
  int Report(engine::World& world, const Options& options, double gameSeconds, uint64_t frames,
             bool interrupted = false) const;

 private:
  game::ArenaBattle battle_;
};

}  // namespace app
