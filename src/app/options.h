#pragma once
// Every command-line flag of the game, filled in by ParseCommandLine (cli.cpp). Each mode's
// flags live in that mode's own struct and are declared by that mode's own file, so adding a
// mode adds lines here and a file, and edits nobody else's.

#include <cstdint>
#include <string>

namespace app {

// The seed of a run when none is given, so that two runs without --seed match.
inline constexpr uint64_t kDefaultSeed = 20240501;

// Flags every mode shares (declared in cli.cpp).
struct CommonOptions {
  uint64_t seed = kDefaultSeed;  // seeds the world's random generator
  double timeLimit = 0.0;        // game seconds (pauses included); 0: no limit
  std::string dataDir;           // persistent data folder; empty: the platform default
  std::string eventsFile;        // event log (JSON lines); empty: no log
  std::string contentDir;        // the game's data folder (templates, scenes, records)
};

// --headless (headless_runner.cpp).
struct HeadlessOptions {
  bool enabled = false;
};

// Window mode: --windowed, --fullscreen, --size, --screenshot, --at go here, declared by the
// window mode's own file.

// Arena mode: --arena, --hero, --enemies go here, declared by the arena mode's own file.

struct Options {
  CommonOptions common;
  HeadlessOptions headless;
};

}  // namespace app
