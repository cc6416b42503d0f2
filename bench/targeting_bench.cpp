// The player manager's target refresh of one physics step, with every enemy and companion in
// need of a new target (each step drops them all first) and the hero hidden in grass, so that
// every enemy falls back on a companion: the refresh's worst case. Arguments: enemies,
// companions. Counters: allocs/iter once warm.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/game_components.h"
#include "bench_support.h"
#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/game_data.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "ui/ui_manager.h"
#include "units/unit_bace.h"

namespace {

game::UnitBace& Take(const char* kind, game::ColliderList& side, float x, float z) {
  engine::Transform* node = game::PoolManager::Instance().GetObj(kind);
  auto& unit = *node->Object().GetComponent<game::UnitBace>();
  unit.Init();
  unit.SetGroup(&side);
  unit.Trans().SetPosition({x, 0.0f, z});
  unit.CancelInvoke();  // no upkeep or skill timers: only the refresh runs
  return unit;
}

void BM_TargetRefresh(benchmark::State& state) {
  engine::World world;
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  engine::LoadGameData(world, GAME_DATA_DIR);
  // No rune manager: setting the hero would read and write the player's rune saves.
  engine::GameObject& root = world.CreateObject("GameRoot");
  root.AddComponent<game::UIManager>();
  root.AddComponent<game::PlayerManager>();
  root.AddComponent<game::AudioManager>();
  world.CreateObject("GameManager", &root.Trans()).AddComponent<game::GameManager>();
  game::GameManager& gm = *game::GameManager::Instance();
  game::PlayerManager& players = *game::PlayerManager::Instance();

  game::UnitBace& hero = Take("RookieNight", gm.friendsList, 0, 0);
  players.SetHero(&hero);
  hero.isInsideGrass = true;
  std::vector<game::UnitBace*> units;
  for (int i = 0; i < state.range(1); ++i) {
    units.push_back(&Take("DarkMage", gm.friendsList, static_cast<float>(i), 2));
  }
  for (int i = 0; i < state.range(0); ++i) {
    units.push_back(&Take("OrcHead", gm.enemyList, static_cast<float>(i), 20));
  }
  const auto step = [&] {
    for (game::UnitBace* u : units) u->SetTarget(nullptr);
    players.FixedUpdate();
  };
  step();  // warm
  engine::AllocScope allocs;
  for (auto _ : state) step();
  bench::ReportAllocations(state, allocs);
  benchmark::DoNotOptimize(units.back()->Target());
}
BENCHMARK(BM_TargetRefresh)->Args({20, 20})->Args({100, 40})->Args({250, 5});

}  // namespace
