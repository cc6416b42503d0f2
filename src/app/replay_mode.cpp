// The replay mode: --replay FILE plays a recorded window session again, frame by frame, with the
// recorded input. With --headless (or in a build without the window) it runs as fast as the CPU
// allows and writes the same event log (--events) as the session did; in the window it is shown
// with its own keys: Space pauses and resumes, the right arrow (or N) steps one frame, Tab plays
// at 1×, 2× or 4×. A replay recorded by another program version or on other content says so
// and exits with 1, as does one that leaves its recorded course.

#include <algorithm>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/mode.h"
#include "app/replay_session.h"
#include "platform/scene/world.h"

#ifdef GAME_HAS_WINDOW
#include "app/window_session.h"
#include "platform/render/ui_batch.h"
#include "platform/render/window_loop.h"
#endif

namespace app {
namespace {

constexpr int kExitInterrupted = 130;

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
  g_interrupted = 1;
}

void AddFlags(CLI::App& cli, Options& o) {
  cli.add_option("--replay", o.replay.file,
                 "Play a recorded session again (a file of <data-dir>/Replays, or 'latest'); "
                 "with --headless write its event log (--events) without a window");
}

bool Wants(const Options& o) {
  return !o.replay.file.empty();
}

int RunHeadless(const Options& options) {
  engine::World world;
  ReplaySession replay;
  if (const int code = replay.Start(world, options); code != 0) return code;
  if (!replay.Attach(world)) return kExitReplayRefused;
  const float frame = replay.File().frameSeconds;
  const double limit = options.common.timeLimit;
  std::string reason = replay.EndReason();
  bool lost = false;
  std::signal(SIGINT, OnInterrupt);
  while (replay.FramesLeft(world) > 0) {
    if (g_interrupted) {
      reason = "interrupted";
      break;
    }
    if (limit > 0.0 && world.Time().Now() + 1e-6 >= limit) {
      reason = "time-limit";
      break;
    }
    world.Frame(frame);
    if (!replay.Check(world)) {
      lost = true;
      break;
    }
  }
  std::signal(SIGINT, SIG_DFL);
  if (lost) return kExitReplayRefused;
  replay.Finish(world, reason);
  std::printf("isekai: replay ended (%s) at %.2f s of game time, %" PRIu64 " frames\n",
              reason.c_str(), world.Time().Now(), world.Time().FrameCount());
  return g_interrupted ? kExitInterrupted : 0;
}

#ifdef GAME_HAS_WINDOW

// The viewer's controls of a replay in the window, read from the window's own keys (the world
// sees only the recording).
class Viewer {
 public:
  static constexpr int kSpeeds[] = {1, 2, 4};

  int Pace(engine::WindowLoop& loop, double real, uint64_t left) {
    if (loop.TakePressed(engine::Key::kSpace)) paused_ = !paused_;
    if (loop.TakePressed(engine::Key::kTab)) speed_ = (speed_ + 1) % 3;
    // Both keys are taken, so neither is left over for a later frame.
    const bool right = loop.TakePressed(engine::Key::kRight);
    const bool step = loop.TakePressed(engine::Key::kN) || right;
    int frames = 0;
    if (step) {
      paused_ = true;
      frames = 1;
    } else if (!paused_) {
      frames = pace_.Frames(real * kSpeeds[speed_]);
    }
    return static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(frames), left));
  }

  void Draw(engine::UiBatch& ui, const engine::World& world, const ReplayFile& file,
            bool over) const {
    const auto seconds = [&file](uint64_t frames) {
      return static_cast<int>(static_cast<double>(frames) * file.frameSeconds);
    };
    const uint64_t played = world.Time().FrameCount() + 1 - file.firstFrame;
    const uint64_t total = file.lastFrame + 1 - file.firstFrame;
    char text[160];
    std::snprintf(text, sizeof text,
                  "%s  %d×   %d:%02d / %d:%02d\nSpace 一時停止   → コマ送り   Tab 速度",
                  over      ? "再生終了"
                  : paused_ ? "一時停止"
                            : "再生中",
                  kSpeeds[speed_], seconds(played) / 60, seconds(played) % 60, seconds(total) / 60,
                  seconds(total) % 60);
    const engine::UiRect bar{{0.0f, 0.0f}, {static_cast<float>(ui.Width()), 56.0f}};
    ui.Rect(bar, {0.0f, 0.0f, 0.0f, 0.6f});
    ui.Text(text, bar, 20, {1.0f, 1.0f, 1.0f, 1.0f}, engine::TextAnchor::kMiddleCenter);
  }

 private:
  RealTimePace pace_;
  bool paused_ = false;
  int speed_ = 0;
};

int RunWindow(const Options& options) {
  engine::World world;
  ReplaySession replay;
  if (const int code = replay.Start(world, options); code != 0) return code;
  WindowOptions window = options.window;
  // The recorded screen, so the picture shows what the player saw.
  if (!replay.File().input.screens.empty()) {
    window.width = replay.File().input.screens.front().width;
    window.height = replay.File().input.screens.front().height;
  }
  Viewer viewer;
  bool over = false;
  WindowHooks hooks;
  hooks.started = [&](engine::WindowLoop& loop) {
    replay.Attach(world);
    loop.AddUiPass(
        [&](engine::World& w, engine::UiBatch& ui) { viewer.Draw(ui, w, replay.File(), over); });
  };
  hooks.pace = [&](engine::WindowLoop& loop, double real) {
    return viewer.Pace(loop, real, replay.FramesLeft(world));
  };
  hooks.afterFrame = [&] {
    replay.Check(world);
    if (over || replay.FramesLeft(world) > 0) return;
    over = true;
    replay.Finish(world, replay.EndReason());
    std::printf("isekai: replay ended (%s) at %.2f s of game time\n", replay.EndReason().c_str(),
                world.Time().Now());
    std::fflush(stdout);
  };
  hooks.finished = [&] {
    if (!over) replay.Finish(world, "closed");
  };
  return RunInWindow(world, window, hooks);
}

#endif  // GAME_HAS_WINDOW

int Run(const Options& options) {
#ifdef GAME_HAS_WINDOW
  if (!options.headless.enabled) return RunWindow(options);
#endif
  return RunHeadless(options);
}

// Above every other mode: --replay decides what plays.
const bool registered = RegisterMode({"replay", 30, &AddFlags, &Wants, &Run});

}  // namespace
}  // namespace app
