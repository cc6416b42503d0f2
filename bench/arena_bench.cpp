// A whole fight in the arena scene: 40 units with their AI on, 20 a side (the hero, its two
// companions and 17 allies against 20 enemies that chase, shoot, run away and charge), for 60 s
// of game time with the event log off.
//
// Counters:
//   ms/game-s        wall time per simulated second
//   x-real-time      game seconds per wall second
//   allocs/step      heap allocations per physics step once warm (after the opening 15 s, when
//                    every kind of shot, hit and sound has been copied into the object pool)
//   new-objects      objects created while counting: pool copies for more shots or summoned
//                    companions at once than ever before, the only allocations left
//   friends/enemies  units still standing at the end, to show the fight went on
//
// Run in a release build:
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_BENCH=ON
//   ninja -C build-rel benchmarks && build-rel/benchmarks --benchmark_filter=Arena

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "control/arena_battle.h"
#include "platform/data/component_registry.h"
#include "platform/data/game_data.h"
#include "platform/data/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/util/alloc_counter.h"

namespace {

constexpr int kLobbyScene = 0;
constexpr int kArenaScene = 40;
constexpr float kFrameSeconds = 0.02f;
constexpr int kGameSeconds = 60;
constexpr int kWarmSeconds = 15;

game::ArenaSetup FortyUnits() {
  game::ArenaSetup setup;
  setup.hero = "RookieNight";
  setup.friends = {"DarkMage", "GoblinArcher"};
  const char* const allies[] = {"KingdomSwordman", "KingdomSpearman", "KingdomArcher",
                                "KingdomMage",     "KingdomKnight",   "KingdomPriest"};
  for (int i = 0; i < 17; ++i) setup.allies.emplace_back(allies[i % std::size(allies)]);
  // Melee, ranged, runaway and charging kinds, interleaved so that every spawn point gets a mix.
  const char* const enemies[] = {"Wolf",         "KingdomArcher",  "FatGhostSoul",
                                 "WerewolfHead", "SkeletonAngry",  "KingdomMage",
                                 "FatGhostSoul", "KingdomSpearman"};
  for (int i = 0; i < 20; ++i) setup.enemies.emplace_back(enemies[i % std::size(enemies)]);
  return setup;
}

// The game started the way the program starts it, then the arena loaded and the fight set up.
struct Arena {
  engine::World world;
  game::ArenaBattle battle;
  std::string error;

  explicit Arena(const std::filesystem::path& saves) {
    engine::Storage::SetDataFolder(saves.string());
    world.Rng().Seed(1);
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::LoadGameData(world, GAME_DATA_DIR);
    auto& scenes = world.Get<engine::SceneManager>();
    for (int build : {kLobbyScene, kArenaScene}) {
      if (const engine::SceneLoad load = scenes.LoadScene(build); load.Failed()) {
        error = load.Error();
        return;
      }
    }
    error = battle.Start(world, FortyUnits());
  }
  void Frame() {
    world.Frame(kFrameSeconds);
    battle.Observe();
  }
  uint64_t Steps() const { return world.Time().PhysicsStepCount(); }
};

void BM_Arena40Units60Seconds(benchmark::State& state) {
  const std::filesystem::path saves =
      std::filesystem::temp_directory_path() / ("arena_bench_" + std::to_string(::getpid()));
  constexpr int kFrames = static_cast<int>(kGameSeconds / kFrameSeconds);
  constexpr int kWarmFrames = static_cast<int>(kWarmSeconds / kFrameSeconds);
  double wallSeconds = 0.0;
  uint64_t warmAllocs = 0, warmSteps = 0, newObjects = 0;
  game::ArenaBattle::Side friends, enemies;
  for (auto _ : state) {
    state.PauseTiming();
    auto arena = std::make_unique<Arena>(saves);
    if (!arena->error.empty()) {
      state.SkipWithError(arena->error.c_str());
      break;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kWarmFrames; ++f) arena->Frame();
    const uint64_t stepsBefore = arena->Steps();
    const size_t objectsBefore = arena->world.ObjectCount();
    engine::AllocScope allocs;
    for (int f = kWarmFrames; f < kFrames; ++f) arena->Frame();
    warmAllocs += allocs.Allocations();
    warmSteps += arena->Steps() - stepsBefore;
    newObjects += arena->world.ObjectCount() - objectsBefore;
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    friends = arena->battle.Friends();
    enemies = arena->battle.Enemies();
    state.PauseTiming();
    arena.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(saves);
  const double gameSeconds = static_cast<double>(state.iterations()) * kGameSeconds;
  state.counters["ms/game-s"] = 1000.0 * wallSeconds / gameSeconds;
  state.counters["x-real-time"] = gameSeconds / wallSeconds;
  state.counters["allocs/step"] =
      warmSteps ? static_cast<double>(warmAllocs) / static_cast<double>(warmSteps) : 0.0;
  state.counters["new-objects"] =
      benchmark::Counter(static_cast<double>(newObjects), benchmark::Counter::kAvgIterations);
  state.counters["friends"] = friends.fielded - friends.lost;
  state.counters["enemies"] = enemies.fielded - enemies.lost;
}
BENCHMARK(BM_Arena40Units60Seconds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
