#pragma once
// The command line: common flags and every registered mode's flags.

#include "app/options.h"

namespace app {

struct ParseOutcome {
  bool run = false;  // false: exit now with `exitCode` (after --help, or a bad flag)
  int exitCode = 0;
};

// Exit code of a command line the game cannot use.
inline constexpr int kExitUsage = 2;

// Fills `options`. --help prints every flag to stdout; a bad flag prints one line to stderr.
ParseOutcome ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace app
