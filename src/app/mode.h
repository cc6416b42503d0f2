#pragma once
// The ways the game can run (headless, in a window, an arena, ...). Each mode registers itself
// from its own file with a static RegisterMode call, declares its own flags, and is chosen when
// it wants the parsed options; the first mode by descending priority that wants them runs.

#include <CLI/CLI.hpp>
#include <vector>

#include "app/options.h"

namespace app {

struct Mode {
  const char* name = "";
  // Higher is asked first: a mode chosen by its own flag (--arena) outranks a default one.
  int priority = 0;
  // Declares the mode's flags; may be null.
  void (*addFlags)(CLI::App& cli, Options& options) = nullptr;
  bool (*wants)(const Options& options) = nullptr;
  // The process exit code: 0 for a normal end.
  int (*run)(const Options& options) = nullptr;
};

// For static initialisers: `const bool registered = RegisterMode({...});`
bool RegisterMode(const Mode& mode);
// Every registered mode, highest priority first (ties by name).
const std::vector<Mode>& Modes();

}  // namespace app
