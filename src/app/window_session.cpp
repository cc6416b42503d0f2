/*
 * Turns the window options into a loop configuration and runs the world in one of three ways: a
 * screenshot goes first, then a counted number of frames, then real time until the loop ends.
 * Standard exceptions thrown while the loop is built or run become kExitWindowFailed.
 */
#ifdef GAME_HAS_WINDOW

#include "app/window_session.h"

#include <cstdio>
#include <exception>

#include "platform/render/scene_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window_loop.h"
#include "platform/storage/device.h"
#include "ui/ui_manager.h"

namespace app {

int RunInWindow(engine::World& world, const WindowOptions& w,
                const std::function<void()>& afterFrame) {
  engine::WindowLoopConfig config;
  config.window.width = w.width;
  config.window.height = w.height;
  // A screenshot is taken in a hidden window, so it overrides the full screen option.
  config.window.fullscreen = w.fullscreen && w.screenshot.empty();
  config.window.hidden = !w.screenshot.empty();
  // Measurements count frames, not the display's refresh.
  config.window.vsync = w.frames == 0;
  // With the game's option screen at hand, Escape and focus loss pause instead of quitting.
  const game::UIManager* ui = game::UIManager::Instance();
  const bool pauses = ui && ui->optionModal && w.screenshot.empty() && w.frames == 0;
  // Kept opposite to the pause keys, so Escape either quits or pauses, never both.
  config.escapeQuits = !pauses;
  game::UIManager::SetPauseKeys(pauses);
  // Over whatever the game set at its start (the stored setting).
  if (w.quality >= 0) engine::Device::SetQualityLevel(w.quality);
  try {
    engine::WindowLoop loop(world, config);
    // Capturing by reference is enough, because the loop is destroyed before this function
    // returns.
    if (afterFrame) loop.AddFrameHook([&afterFrame](engine::World&) { afterFrame(); });
    if (!w.screenshot.empty()) {
      engine::WritePng(w.screenshot, loop.CaptureAt(w.at, w.width, w.height));
      std::printf("isekai: wrote %s (%dx%d at %.2f s)\n", w.screenshot.c_str(), w.width, w.height,
                  w.at);
      return 0;
    }
    if (w.frames > 0) {
      double totalMs = 0.0;
      for (int i = 0; i < w.frames && loop.PollEvents(); ++i) {
        // A fixed step instead of measured time: 600 frames ask for 10 s of game time on a fast or
        // a slow machine.
        loop.Frame(1.0f / 60.0f);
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
    return loop.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "isekai: %s\n", e.what());
    return kExitWindowFailed;
  }
}

}  // namespace app

#endif  // GAME_HAS_WINDOW
