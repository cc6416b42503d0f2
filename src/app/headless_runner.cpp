// The headless mode: the whole game without a window, advancing fixed frames as fast as the CPU
// allows until the time limit or until game code ends the run (RunControl). Deterministic: the
// same seed, data and flags give the same event log.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/game_start.h"
#include "app/interrupt.h"
#include "app/mode.h"
#include "app/progress_line.h"
#include "app/stage_start.h"
#include "core/pool_prewarm.h"
#include "platform/scene/world.h"
#include "platform/util/event_log.h"
#include "platform/util/run_control.h"

namespace app {
namespace {

// Every frame has the same length, so runs do not depend on the machine's speed.
constexpr float kFrameSeconds = 0.02f;
constexpr double kNominalFrameSeconds = 0.02;

void AddFlags(CLI::App& cli, Options& o) {
  cli.add_flag("--headless", o.headless.enabled,
               "Run without a window, as fast as the CPU allows, with fixed 0.02 s frames; "
               "shows a progress line on a terminal");
}

bool Wants(const Options& o) {
  return o.headless.enabled;
}

int Run(const Options& options) {
  // From the start, so Ctrl-C during loading also ends with the summary and the end event.
  InterruptGuard interrupt;
  engine::World world;
  if (const std::string error = StartGame(world, options); !error.empty()) {
    std::fprintf(stderr, "isekai: %s\n", error.c_str());
    return kExitStartFailed;
  }
  if (const int code = StartStage(world, options); code != 0) return code;
  auto& control = world.Get<engine::RunControl>();
  auto& log = world.Get<engine::EventLog>();
  // The limit counts frames, not summed frame times, which drift from round values over long
  // runs: the run stops at the first frame boundary at or after the limit, and any limit runs
  // at least one frame (the command line keeps it within kMaxGameSeconds).
  const double limit = options.common.timeLimit;
  const uint64_t frameLimit =
      limit > 0.0
          ? static_cast<uint64_t>(std::max(1.0, std::ceil(limit / kNominalFrameSeconds - 1e-6)))
          : 0;
  uint64_t frames = 0;
  ProgressLine progress;

  const char* reason = "game";
  for (;;) {
    if (control.Ended()) break;
    if (frameLimit > 0 && frames >= frameLimit) {
      reason = "time-limit";
      break;
    }
    if (InterruptGuard::Interrupted()) {
      reason = "interrupted";
      break;
    }
    if (log.Failed()) break;
    world.Frame(kFrameSeconds);
    ++frames;
    progress.Update(static_cast<double>(frames) * kNominalFrameSeconds, frames);
  }
  progress.Finish();

  const double gameSeconds = static_cast<double>(frames) * kNominalFrameSeconds;
  if (log.On() && !log.Failed()) {
    game::LogPoolCensus(world);
    log.Write("end", {{"reason", reason}, {"result", control.Result()}, {"frames", frames}});
  }
  if (!log.Close()) {
    std::fprintf(stderr, "isekai: cannot write the event log %s: %s\n",
                 options.common.eventsFile.c_str(), log.FailureReason().c_str());
    return kExitEventLogFailed;
  }
  std::printf("isekai: run ended (%s%s%s) at %.2f s of game time, %llu frames, %.0fx real time\n",
              reason, control.Result().empty() ? "" : ": ", control.Result().c_str(), gameSeconds,
              static_cast<unsigned long long>(frames), progress.SpeedFactor(gameSeconds));
  return InterruptGuard::Interrupted() ? kExitInterrupted : 0;
}

const bool registered = RegisterMode({"headless", 0, &AddFlags, &Wants, &Run});

}  // namespace
}  // namespace app
