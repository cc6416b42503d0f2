// A whole adventure run in full auto, the way `isekai --headless --scene 1` plays it: the lobby,
// the party (the default hero with two companions), stage scene 1 and on through the portals
// until the game-over, with the event log off.
//
// Counters:
//   x-real-time      game seconds per wall second over the whole run
//   game-s           game seconds the run lasted
//   rooms            rooms entered
//   allocs/step      heap allocations per physics step over the frames of play: every frame
//                    but those that load a scene and those of the game-over screen. The
//                    scenes' prepare lists make every copy ready at load, so a step should
//                    allocate nothing (run with ALLOC_TRACE=1 to see where one does)
//   alloc-frames     how many of those frames allocated at all
//   new-obj-frames   how many of those frames made new objects (copies a list left out)
//   scene-frames     frames that loaded a scene, not counted
//   over-allocs      allocations of the game-over screen's frames (it writes the rune saves),
//                    not counted
//
// Run in a release build:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_BENCH=ON
//   ninja -C build/bench benchmarks && build/bench/benchmarks --benchmark_filter=Adventure

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "adventure/ad_mode_manager.h"
#include "app/game_components.h"
#include "bench_support.h"
#include "control/player_manager.h"
#include "core/enums/unit_name.h"
#include "platform/data/component_registry.h"
#include "platform/data/game_data.h"
#include "platform/data/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/util/alloc_counter.h"
#include "platform/util/run_control.h"
#include "runes/ui_game_over.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kFrameSeconds = 0.02f;
constexpr int kMaxFrames = 50 * 3600;  // an hour of game time at most

struct Run {
  engine::World world;
  const engine::RunControl& control = world.Get<engine::RunControl>();
  std::string error;

  Run(const std::filesystem::path& saves, int scene, uint64_t seed) {
    engine::Storage::SetDataFolder(saves.string());
    world.Rng().Seed(seed);
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::LoadGameData(world, GAME_DATA_DIR);
    auto& scenes = world.Get<engine::SceneManager>();
    if (const engine::SceneLoad load = scenes.LoadScene(0); load.Failed()) {
      error = load.Error();
      return;
    }
    game::PlayerManager& players = *game::PlayerManager::Instance();
    players.friendPrafe1 = players.dicAllUnitName[game::UnitName::RookieNight];
    players.friendPrafe2 = players.dicAllUnitName[game::UnitName::DarkMage];
    if (const engine::SceneLoad load = scenes.LoadScene(scene); load.Failed()) {
      error = load.Error();
    }
  }
  bool Ended() const { return control.Ended(); }
  bool GameOverShown() const {
    const game::UIManager* ui = game::UIManager::Instance();
    const game::UIGameOver* screen = ui ? ui->gameOverModal.Get() : nullptr;
    return screen && screen->IsShown();
  }
};

void BM_AdventureFullRun(benchmark::State& state) {
  const std::filesystem::path saves =
      std::filesystem::temp_directory_path() / ("adventure_bench_" + std::to_string(::getpid()));
  double wallSeconds = 0.0, gameSeconds = 0.0;
  uint64_t allocs = 0, countedSteps = 0, allocFrames = 0, newObjectFrames = 0, sceneFrames = 0;
  uint64_t overAllocs = 0;
  int rooms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>(saves, 1, static_cast<uint64_t>(state.range(0)));
    if (!run->error.empty()) {
      state.SkipWithError(run->error.c_str());
      break;
    }
    auto& scenes = run->world.Get<engine::SceneManager>();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    {
      bench::AllocTracer tracer;
      for (; frames < kMaxFrames && !run->Ended(); ++frames) {
        const size_t objects = run->world.ObjectCount();
        const int scene = scenes.ActiveScene();
        const uint64_t steps = run->world.Time().PhysicsStepCount();
        const size_t traced = engine::AllocCounter::TraceSize();
        const bool overBefore = run->GameOverShown();
        engine::AllocScope scope;
        run->world.Frame(kFrameSeconds);
        if (scenes.ActiveScene() != scene) {
          ++sceneFrames;
          engine::AllocCounter::DropTraceFrom(traced);
          continue;
        }
        if (overBefore || run->GameOverShown()) {
          overAllocs += scope.Allocations();
          engine::AllocCounter::DropTraceFrom(traced);
          continue;
        }
        allocs += scope.Allocations();
        if (scope.Allocations() > 0) ++allocFrames;
        if (run->world.ObjectCount() > objects) ++newObjectFrames;
        countedSteps += run->world.Time().PhysicsStepCount() - steps;
      }
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += frames * kFrameSeconds;
    if (const game::AdModeManager* quest = game::AdModeManager::Instance()) {
      rooms = quest->roomLvTotal;
    }
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(saves);
  const double runs = static_cast<double>(state.iterations());
  state.counters["x-real-time"] = gameSeconds / wallSeconds;
  state.counters["game-s"] = gameSeconds / runs;
  state.counters["rooms"] = rooms;
  state.counters["allocs/step"] =
      countedSteps ? static_cast<double>(allocs) / static_cast<double>(countedSteps) : 0.0;
  state.counters["alloc-frames"] = static_cast<double>(allocFrames) / runs;
  state.counters["new-obj-frames"] = static_cast<double>(newObjectFrames) / runs;
  state.counters["scene-frames"] = static_cast<double>(sceneFrames) / runs;
  state.counters["over-allocs"] = static_cast<double>(overAllocs) / runs;
}
BENCHMARK(BM_AdventureFullRun)
    ->Arg(20240501)
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
