// The window mode: the game in an SDL2/OpenGL window in real time, or one frame rendered to a
// PNG (--screenshot FILE --at S) for tests and tools. Chosen when no other mode wants the
// options and the build has the window front end.

#ifdef GAME_HAS_WINDOW

#include <cstdio>
#include <string>

#include "app/flag_checks.h"
#include "app/game_start.h"
#include "app/mode.h"
#include "app/stage_start.h"
#include "app/window_session.h"
#include "control/player_manager.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/run_control.h"

namespace app {
namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;
constexpr int64_t kMaxFrames = 1000000000;
constexpr int64_t kMaxDemoObjects = 10000;

bool IsSize(const std::string& text) {
  return ParseSize(text, kMinSide, kMaxSide).has_value();
}
bool IsAt(const std::string& text) {
  return ParseNumber(text, 0.0, kMaxGameSeconds, false).has_value();
}
bool IsFrames(const std::string& text) {
  return ParseWhole(text, 1, kMaxFrames).has_value();
}
bool IsQuality(const std::string& text) {
  return ParseWhole(text, 0, 5).has_value();
}
bool IsDemoObjects(const std::string& text) {
  return ParseWhole(text, 0, kMaxDemoObjects).has_value();
}

void AddFlags(CLI::App& cli, Options& o) {
  WindowOptions& w = o.window;
  CLI::Option* windowed =
      cli.add_flag("--windowed", w.windowed, "Play in a resizable window (the default)");
  cli.add_flag("--fullscreen", w.fullscreen, "Play full screen")->excludes(windowed);
  cli.add_option_function<std::string>(
         "--size",
         [&w](const std::string& text) {
           const auto size = *ParseSize(text, kMinSide, kMaxSide);
           w.width = size.first;
           w.height = size.second;
         },
         "Window or screenshot size in pixels, WIDTHxHEIGHT (default 540x960, portrait)")
      ->check(Check(&IsSize, "WIDTHxHEIGHT (16 to 8192 each)", "WxH"));
  cli.add_option("--screenshot", w.screenshot,
                 "Render the frame at --at seconds of game time to this PNG file and exit");
  cli.add_option_function<std::string>(
         "--at",
         [&w](const std::string& text) { w.at = *ParseNumber(text, 0.0, kMaxGameSeconds, false); },
         "Game seconds to run before --screenshot (default 0)")
      ->check(Check(&IsAt, "a number of seconds from 0 to 1e12", "SECONDS"));
  cli.add_option_function<std::string>(
         "--frames",
         [&w](const std::string& text) {
           w.frames = static_cast<int>(*ParseWhole(text, 1, kMaxFrames));
         },
         "Exit after this many frames and print the average frame time (measurements)")
      ->check(Check(&IsFrames, "a whole number from 1 to 1000000000", "N"));
  cli.add_flag("--auto", w.autoPlay,
               "Start the lobby in full auto, as headless runs do (by default a window waits for "
               "the player's choices, handing over after 30 s without a touch)");
  cli.add_option_function<std::string>(
         "--quality",
         [&w](const std::string& text) { w.quality = static_cast<int>(*ParseWhole(text, 0, 5)); },
         "Graphics quality level for this run, 0 (lowest) to 5 (highest); the game uses 1 "
         "for low and 5 for high (default: the stored setting)")
      ->check(Check(&IsQuality, "a whole number from 0 to 5", "LEVEL"));
  cli.add_option_function<std::string>(
         "--demo-objects",
         [&w](const std::string& text) {
           w.demoObjects = static_cast<int>(*ParseWhole(text, 0, kMaxDemoObjects));
         },
         "Add this many primitive objects in a grid to the scene (render measurements)")
      ->check(Check(&IsDemoObjects, "a whole number from 0 to 10000", "N"));
}

bool Wants(const Options&) {
  return true;
}

// A grid of boxes, spheres and capsules of several colours in front of the default view.
void AddDemoObjects(engine::World& world, int count) {
  const engine::MeshShape shapes[] = {engine::MeshShape::kBox, engine::MeshShape::kSphere,
                                      engine::MeshShape::kCapsule, engine::MeshShape::kCylinder};
  const glm::vec4 colors[] = {{0.9f, 0.3f, 0.3f, 1},
                              {0.3f, 0.6f, 0.9f, 1},
                              {0.4f, 0.8f, 0.4f, 1},
                              {0.9f, 0.8f, 0.3f, 1},
                              {0.7f, 0.5f, 0.9f, 0.6f}};
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = world.CreateObject("Demo" + std::to_string(i));
    object.Trans().SetPosition(
        {static_cast<float>(i % 8) * 1.6f - 5.6f, 0.6f, static_cast<float>(i / 8) * 1.6f - 2.0f});
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh.shape = shapes[i % 4];
    renderer.mesh.size = glm::vec3(1.0f);
    renderer.mesh.radius = 0.5f;
    renderer.mesh.height = renderer.mesh.shape == engine::MeshShape::kCapsule ? 1.2f : 1.0f;
    auto& material = *renderer.Material();
    material.color = colors[i % 5];
    material.rimColor = {1, 1, 1, 1};
    material.rimSize = 0.3f;
  }
}

int Run(const Options& options) {
  engine::World world;
  if (const std::string error = StartGame(world, options); !error.empty()) {
    std::fprintf(stderr, "isekai: %s\n", error.c_str());
    return kExitStartFailed;
  }
  if (const int code = StartStage(world, options); code != 0) return code;
  // Someone sits at the window: the lobby waits for their choices (the idle timer hands the
  // game to full auto after 30 s without a touch) unless --auto asks for full auto at once.
  if (options.common.scene == 0 && !options.window.autoPlay) {
    if (game::PlayerManager* players = game::PlayerManager::Instance()) {
      players->battleAuto = players->allAuto = false;
    }
  }
  AddDemoObjects(world, options.window.demoObjects);
  // Until the game-over screen exists, the end of a run is told on the terminal; the window
  // stays open on the last room until it is closed.
  auto& control = world.Get<engine::RunControl>();
  bool told = false;
  return RunInWindow(world, options.window, [&] {
    if (told || !control.Ended()) return;
    told = true;
    std::printf("isekai: run ended (%s) at %.2f s of game time\n", control.Result().c_str(),
                world.Time().Now());
    std::fflush(stdout);
  });
}

const bool registered = RegisterMode({"window", -10, &AddFlags, &Wants, &Run});

}  // namespace
}  // namespace app

#endif  // GAME_HAS_WINDOW
