#ifdef GAME_HAS_WINDOW

#include "app/window_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/render/scene_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window_loop.h"
#include "platform/storage/device.h"
#include "ui/ui_manager.h"

namespace app {
namespace {

int RunSession(engine::WindowLoop& loop, const WindowHooks& hooks) {
  using Clock = std::chrono::steady_clock;
  RealTimePace realTime;
  auto previous = Clock::now();
  while (loop.PollEvents()) {
    const auto now = Clock::now();
    const double real = std::chrono::duration<double>(now - previous).count();
    previous = now;
    const int frames = hooks.pace ? hooks.pace(loop, real) : realTime.Frames(real);
    loop.Frame(kWindowFrameSeconds, frames);
  }
  if (hooks.finished) hooks.finished();
  return 0;
}

}  // namespace

int RunInWindow(engine::World& world, const WindowOptions& w, const WindowHooks& hooks) {
  engine::WindowLoopConfig config;
  config.window.width = w.width;
  config.window.height = w.height;
  config.window.fullscreen = w.fullscreen && w.screenshot.empty();
  config.window.hidden = !w.screenshot.empty();
  // Measurements count frames, not the display's refresh.
  config.window.vsync = w.frames == 0;
  // With the game's option screen at hand, Escape and focus loss pause instead of quitting.
  const game::UIManager* ui = game::UIManager::Instance();
  const bool pauses = ui && ui->optionModal && w.screenshot.empty() && w.frames == 0;
  config.escapeQuits = !pauses;
  game::UIManager::SetPauseKeys(pauses);
  config.captureStep = kWindowFrameSeconds;
  // Over whatever the game set at its start (the stored setting).
  if (w.quality >= 0) engine::Device::SetQualityLevel(w.quality);
  try {
    engine::WindowLoop loop(world, config);
    if (hooks.afterFrame) loop.AddFrameHook([&hooks](engine::World&) { hooks.afterFrame(); });
    if (hooks.started) hooks.started(loop);
    if (!w.screenshot.empty()) {
      engine::WritePng(w.screenshot, loop.CaptureAt(w.at, w.width, w.height));
      std::printf("isekai: wrote %s (%dx%d at %.2f s)\n", w.screenshot.c_str(), w.width, w.height,
                  w.at);
      return 0;
    }
    if (w.frames > 0) {
      double totalMs = 0.0;
      for (int i = 0; i < w.frames && loop.PollEvents(); ++i) {
        loop.Frame(kWindowFrameSeconds);
        totalMs += loop.LastFrame().frameMs;
      }
      const engine::SceneStats& scene = loop.Scene().Stats();
      std::printf(
          "isekai: %d frames, average frame %.3f ms, %d draw calls, %d triangles, %d models, "
          "%d primitives, %d particles, %zu objects\n",
          w.frames, totalMs / w.frames, loop.LastFrame().drawCalls, scene.triangles,
          scene.modelsDrawn, scene.meshesDrawn, scene.particlesDrawn, world.ObjectCount());
      return 0;
    }
    return RunSession(loop, hooks);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "isekai: %s\n", e.what());
    return kExitWindowFailed;
  }
}

}  // namespace app

#endif  // GAME_HAS_WINDOW
