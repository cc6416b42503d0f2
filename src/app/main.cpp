// The game program: parses the command line and runs the first mode that wants the options.

#include <cstdio>

#include "app/cli.h"
#include "app/mode.h"

int main(int argc, char** argv) {
  app::Options options;
  const app::ParseOutcome parsed = app::ParseCommandLine(argc, argv, options);
  if (!parsed.run) return parsed.exitCode;
  for (const app::Mode& mode : app::Modes()) {
    if (mode.wants(options)) return mode.run(options);
  }
  std::fputs("isekai: this build has no window; run with --headless (see isekai --help)\n", stderr);
  return app::kExitUsage;
}
