// Whole fights in the arena scene with every unit on its AI and the event log off, started the
// way the program starts them (the lobby, then the arena, whose prepare list makes the pool's
// copies ready). Only frames of the fight count: the loop stops when one side is gone. The wall
// time is that of the frames alone (world frame and the battle's bookkeeping); counting the
// units alive is done outside it.
//
// BM_Arena40Units: 20 a side (the hero, its two companions and 17 allies against 20 enemies
// that chase, shoot, run away and charge), at most 60 s of game time.
//   ms/frame          game logic per frame, over the fight
//   ms/frame-40       the same over the frames in which all 40 were alive (here the first
//                     second: the sides walking up and planning their first paths, a start-up
//                     figure; BM_Arena40Steady measures 40 units in the running fight)
//   frames-40         how many frames that was
//   alive/frame       units alive, on average over the counted frames
//   x-real-time       game seconds per wall second (frame time of the fight only)
//   frames            frames until the fight was decided (or 60 s)
//   allocs/step       heap allocations per physics step, from the first frame
//
// BM_Arena40Steady: the same fight, every unit's hit points raised a thousandfold after its
// first second (the companions have come by then), so that all 40 stay alive; the next 10 s of
// game time are counted. What 40 units fighting cost once the fight is under way.
//   ms/frame          game logic per frame over those 10 s
//   alive/frame       units alive, on average (40 unless the raise missed one)
//   allocs/step       as above
//
// BM_Arena400Units: 200 a side on a grid over the arena's floor, 40 s of game time. A first run
// of the same fight (not timed) tells how many copies of each template it takes from the pool;
// the timed run makes those ready at load, on top of the scene's own list.
//   mean-ms           game logic per frame, over the fight
//   worst-1s-ms       the frame cost of the slowest second of game time (50 frames)
//   slow-seconds      seconds whose frames cost more than 16.7 ms on average
//   alive/frame, frames, allocs/step as above
//
// Run on one core in a release build:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   ninja -C build/bench benchmarks
//   taskset -c 2 build/bench/benchmarks --benchmark_filter=Arena

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "bench_support.h"
#include "control/arena_battle.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "core/pool_prewarm.h"
#include "platform/data/component_registry.h"
#include "platform/data/game_data.h"
#include "platform/data/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/util/alloc_counter.h"
#include "units/unit_bace.h"

namespace {

constexpr int kLobbyScene = 0;
constexpr int kArenaScene = 40;
constexpr float kFrameSeconds = 0.02f;
constexpr int kFramesPerSecond = 50;

const char* const kAllies[] = {"KingdomSwordman", "KingdomSpearman", "KingdomArcher",
                               "KingdomMage",     "KingdomKnight",   "KingdomPriest"};
// Melee, ranged, runaway and charging kinds, interleaved so that every spawn point gets a mix.
const char* const kEnemies[] = {"Wolf",         "KingdomArcher",  "FatGhostSoul",
                                "WerewolfHead", "SkeletonAngry",  "KingdomMage",
                                "FatGhostSoul", "KingdomSpearman"};

game::ArenaSetup Sides(int allies, int enemies) {
  game::ArenaSetup setup;
  setup.hero = "RookieNight";
  setup.friends = {"DarkMage", "GoblinArcher"};
  for (int i = 0; i < allies; ++i) setup.allies.emplace_back(kAllies[i % std::size(kAllies)]);
  for (int i = 0; i < enemies; ++i) setup.enemies.emplace_back(kEnemies[i % std::size(kEnemies)]);
  return setup;
}

// The game started as the program starts it, the arena loaded (plus `extra` copies made ready)
// and the fight set up.
struct Arena {
  engine::World world;
  game::ArenaBattle battle;
  std::string error;

  Arena(const std::filesystem::path& saves, const game::ArenaSetup& setup,
        const std::vector<game::PreparedCopies>& extra = {}) {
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
    if (!extra.empty()) game::PrewarmPool(world, extra);
    error = battle.Start(world, setup);
  }
  // The game's work of one frame.
  void Frame() {
    world.Frame(kFrameSeconds);
    battle.Observe();
  }
  int Alive() const {
    const game::ArenaBattle::Side f = battle.Friends(), e = battle.Enemies();
    return f.fielded - f.lost + e.fielded - e.lost;
  }
  uint64_t Steps() const { return world.Time().PhysicsStepCount(); }

  // Friends on a grid over the south half of the floor, enemies over the north half, 1.1 apart.
  void SpreadOut() {
    const game::GameManager* gm = game::GameManager::Instance();
    if (!gm) return;
    const auto place = [](const auto& units, float z0, float dz) {
      int i = 0;
      for (const auto& u : units) {
        if (!u) continue;
        const float x = -10.5f + 1.1f * static_cast<float>(i % 20);
        const float z = z0 + dz * static_cast<float>(i / 20);
        u->Trans().SetPosition({x, 0.0f, z});
        ++i;
      }
    };
    place(gm->friendsBaceList, -1.5f, -1.05f);
    place(gm->enemyBaceList, 1.5f, 1.05f);
  }
};

// Frame costs of one fight, frame by frame.
struct FightRecord {
  std::vector<double> frameMs;
  std::vector<int> alive;
  uint64_t allocations = 0, steps = 0;
};

FightRecord Fight(Arena& arena, int maxFrames) {
  FightRecord r;
  r.frameMs.reserve(static_cast<size_t>(maxFrames));
  r.alive.reserve(static_cast<size_t>(maxFrames));
  const uint64_t stepsBefore = arena.Steps();
  uint64_t allocations = 0;
  bench::AllocTracer tracer;
  for (int f = 0; f < maxFrames && !arena.battle.Over(); ++f) {
    r.alive.push_back(arena.Alive());
    const uint64_t allocsBefore = engine::AllocCounter::Count();
    const auto start = std::chrono::steady_clock::now();
    arena.Frame();
    const auto end = std::chrono::steady_clock::now();
    allocations += engine::AllocCounter::Count() - allocsBefore;
    r.frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  r.allocations = allocations;
  r.steps = arena.Steps() - stepsBefore;
  return r;
}

double Mean(const std::vector<double>& v) {
  double sum = 0.0;
  for (double x : v) sum += x;
  return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

std::filesystem::path SavesFolder() {
  return std::filesystem::temp_directory_path() / ("arena_bench_" + std::to_string(::getpid()));
}

// The benchmarks' 40-unit fight (17 allies and the party of three against 20), or none when it
// could not be set up (the benchmark is then skipped with the reason).
std::unique_ptr<Arena> FortyUnits(benchmark::State& state, const std::filesystem::path& saves) {
  auto arena = std::make_unique<Arena>(saves, Sides(17, 20));
  if (arena->error.empty()) return arena;
  state.SkipWithError(arena->error.c_str());
  return nullptr;
}

void BM_Arena40Units(benchmark::State& state) {
  const std::filesystem::path saves = SavesFolder();
  constexpr int kMaxFrames = 60 * kFramesPerSecond;
  std::vector<double> all, allAlive;
  double alive = 0.0;
  uint64_t allocations = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Arena> arena = FortyUnits(state, saves);
    if (!arena) break;
    const int fielded = arena->Alive();
    state.ResumeTiming();
    const FightRecord r = Fight(*arena, kMaxFrames);
    state.PauseTiming();
    for (size_t f = 0; f < r.frameMs.size(); ++f) {
      all.push_back(r.frameMs[f]);
      if (r.alive[f] == fielded) allAlive.push_back(r.frameMs[f]);
      alive += r.alive[f];
    }
    allocations += r.allocations;
    steps += r.steps;
    arena.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(saves);
  const double frames = static_cast<double>(all.size());
  state.counters["ms/frame"] = Mean(all);
  state.counters["ms/frame-40"] = Mean(allAlive);
  state.counters["frames-40"] =
      benchmark::Counter(static_cast<double>(allAlive.size()), benchmark::Counter::kAvgIterations);
  state.counters["alive/frame"] = frames > 0 ? alive / frames : 0.0;
  state.counters["x-real-time"] = Mean(all) > 0 ? 1000.0 * kFrameSeconds / Mean(all) : 0.0;
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["allocs/step"] =
      steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_Arena40Units)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Arena40Steady(benchmark::State& state) {
  const std::filesystem::path saves = SavesFolder();
  constexpr int kWarmFrames = kFramesPerSecond;
  constexpr int kCountedFrames = 10 * kFramesPerSecond;
  std::vector<double> all;
  double alive = 0.0;
  uint64_t allocations = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Arena> arena = FortyUnits(state, saves);
    if (!arena) break;
    for (int f = 0; f < kWarmFrames; ++f) arena->Frame();
    if (const game::GameManager* gm = game::GameManager::Instance()) {
      for (const auto* list : {&gm->friendsBaceList, &gm->enemyBaceList}) {
        for (const auto& ref : *list) {
          if (game::UnitBace* u = ref.Get()) {
            u->hpMax *= 1000;
            u->SetHp(u->hpMax);
          }
        }
      }
    }
    state.ResumeTiming();
    const FightRecord r = Fight(*arena, kCountedFrames);
    state.PauseTiming();
    all.insert(all.end(), r.frameMs.begin(), r.frameMs.end());
    for (int a : r.alive) alive += a;
    allocations += r.allocations;
    steps += r.steps;
    arena.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(saves);
  state.counters["ms/frame"] = Mean(all);
  state.counters["alive/frame"] = all.empty() ? 0.0 : alive / static_cast<double>(all.size());
  state.counters["allocs/step"] =
      steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_Arena40Steady)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Arena400Units(benchmark::State& state) {
  const std::filesystem::path saves = SavesFolder();
  constexpr int kMaxFrames = 40 * kFramesPerSecond;
  const game::ArenaSetup setup = Sides(197, 200);
  // The rehearsal: the same fight, untimed, for the copies it takes.
  std::vector<game::PreparedCopies> copies;
  {
    Arena rehearsal(saves, setup);
    if (!rehearsal.error.empty()) {
      state.SkipWithError(rehearsal.error.c_str());
      return;
    }
    rehearsal.SpreadOut();
    for (int f = 0; f < kMaxFrames && !rehearsal.battle.Over(); ++f) rehearsal.Frame();
    for (const auto& [name, made] : game::PoolManager::Instance().CopiesMade()) {
      copies.push_back({name, made + made / 4 + 1});  // room for a fight that goes a bit otherwise
    }
  }
  FightRecord r;
  for (auto _ : state) {
    state.PauseTiming();
    auto arena = std::make_unique<Arena>(saves, setup, copies);
    if (!arena->error.empty()) {
      state.SkipWithError(arena->error.c_str());
      break;
    }
    arena->SpreadOut();
    state.ResumeTiming();
    r = Fight(*arena, kMaxFrames);
    state.PauseTiming();
    arena.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(saves);
  double worst = 0.0;
  int slow = 0;
  for (size_t from = 0; from + kFramesPerSecond <= r.frameMs.size(); from += kFramesPerSecond) {
    const std::vector<double> second(
        r.frameMs.begin() + static_cast<std::ptrdiff_t>(from),
        r.frameMs.begin() + static_cast<std::ptrdiff_t>(from + kFramesPerSecond));
    const double ms = Mean(second);
    worst = std::max(worst, ms);
    if (ms > 1000.0 / 60.0) ++slow;
  }
  double alive = 0.0;
  for (int a : r.alive) alive += a;
  state.counters["mean-ms"] = Mean(r.frameMs);
  state.counters["worst-1s-ms"] = worst;
  state.counters["slow-seconds"] = slow;
  state.counters["alive/frame"] =
      r.alive.empty() ? 0.0 : alive / static_cast<double>(r.alive.size());
  state.counters["frames"] = static_cast<double>(r.frameMs.size());
  state.counters["allocs/step"] =
      r.steps ? static_cast<double>(r.allocations) / static_cast<double>(r.steps) : 0.0;
}
BENCHMARK(BM_Arena400Units)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
