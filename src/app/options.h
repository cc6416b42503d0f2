#pragma once
// Every command-line flag of the game, filled in by ParseCommandLine (cli.cpp). Each mode's
// flags live in that mode's own struct and are declared by that mode's own file, so adding a
// mode adds lines here and a file, and edits nobody else's.

#include <cstdint>
#include <string>

namespace app {

// The seed of a run when none is given, so that two runs without --seed match.
inline constexpr uint64_t kDefaultSeed = 20240501;

// The most game seconds --time-limit and --at accept: far beyond any run, and small enough that
// the frame counters always hold the frames.
inline constexpr double kMaxGameSeconds = 1e12;

// Flags every mode shares (declared in cli.cpp).
struct CommonOptions {
  uint64_t seed = kDefaultSeed;  // seeds the world's random generator
  double timeLimit = 0.0;        // game seconds (pauses included); 0: no limit
  std::string dataDir;           // persistent data folder; empty: the platform default
  std::string eventsFile;        // event log (JSON lines); empty: no log
  std::string profileFile;       // per-frame time by part (JSON lines); empty: none
  std::string contentDir;        // the game's data folder (templates, scenes, records)
  int scene = 0;                 // --scene N: start a run in stage scene N (0: the lobby)
};

// --headless (headless_runner.cpp).
struct HeadlessOptions {
  bool enabled = false;
};

// The window (window_runner.cpp): the default mode when the build has one.
struct WindowOptions {
  bool windowed = false;    // --windowed: a resizable window (also the default)
  bool fullscreen = false;  // --fullscreen
  int width = 540;          // --size WxH: portrait phone layout by default
  int height = 960;
  std::string screenshot;  // --screenshot FILE: render the frame at --at to a PNG and exit
  double at = 0.0;         // --at S: game seconds before the screenshot
  int frames = 0;          // --frames N: exit after N frames, printing the average frame time
  int demoObjects = 0;     // --demo-objects N: add N primitive objects (render measurements)
  bool autoPlay = false;   // --auto: the lobby starts in full auto instead of waiting
  int quality = -1;        // --quality N: graphics quality level 0..5 for this run; -1 stored
  bool noRecord = false;   // --no-record: no replay of this session
};

// --arena (arena_mode.cpp, arena_window_mode.cpp): one fight in the arena scene.
struct ArenaOptions {
  bool enabled = false;
  // --hero and --friends also choose the party of a --scene run.
  std::string hero;     // --hero KIND: empty is RookieNight in the arena, the default hero in a run
  std::string friends;  // --friends KIND,KIND: empty picks two hero kinds
  std::string allies;   // --allies KIND,...: further allies beside the hero
  std::string enemies = "Wolf,Wolf,KingdomArcher";  // --enemies KIND,...
  int level = 1;                                    // --level N: every unit's level
};

// --model-sheet (model_sheet_mode.cpp): every kind's model in one picture.
struct ModelSheetOptions {
  std::string file;   // --model-sheet FILE: the PNG to write
  std::string kinds;  // --kinds KIND,...: only these (default: every kind of the catalogue)
  int cell = 128;     // --cell N: pixels of one picture
  int columns = 6;    // --columns N: kinds a row
  std::string poses;  // --poses STATE@S,...: these poses of each kind instead (one a column)
};

// --replay (replay_mode.cpp): a recorded session played again.
struct ReplayOptions {
  std::string file;  // --replay FILE: the replay; "latest" is the newest of <data-dir>/Replays
};

struct Options {
  CommonOptions common;
  ReplayOptions replay;
  HeadlessOptions headless;
  WindowOptions window;
  ArenaOptions arena;
  ModelSheetOptions modelSheet;
};

}  // namespace app
