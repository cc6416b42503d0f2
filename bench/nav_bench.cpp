// Navigation costs: building a scene's mesh, sampling it, and a crowd of walking agents.

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/navigation.h"
#include "platform/util/alloc_counter.h"

namespace engine {
namespace {

const std::string kScene = std::string(GAME_DATA_DIR) + "/scenes/test_two_rooms.json";

NavMeshSource TwoRooms() {
  std::ifstream in(kScene);
  return ParseNavMeshSource(nlohmann::json::parse(in).at("navigation"), kScene);
}

// A map-sized floor: a 4 x 3 grid of 20 x 20 rooms (areas 3-14) joined by corridors (area 2).
NavMeshSource TwelveRooms() {
  NavMeshSource source;
  const auto rect = [&](int area, float x0, float z0, float x1, float z1) {
    source.polygons.push_back({area, 0.0f, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}});
  };
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float x = col * 26.0f, z = row * 26.0f;
      rect(3 + row * 3 + col, x, z, x + 20, z + 20);
      if (col < 2) rect(2, x + 20, z + 8, x + 26, z + 12);
      if (row < 3) rect(2, x + 8, z + 20, x + 12, z + 26);
    }
  }
  return source;
}

void BM_BuildTwoRooms(benchmark::State& state) {
  const NavMeshSource source = TwoRooms();
  for (auto _ : state) benchmark::DoNotOptimize(BuildNavMesh(source, kScene));
}
BENCHMARK(BM_BuildTwoRooms)->Unit(benchmark::kMillisecond);

void BM_BuildTwelveRooms(benchmark::State& state) {
  const NavMeshSource source = TwelveRooms();
  for (auto _ : state) {
    BuiltNavMesh built = BuildNavMesh(source, "twelve rooms");
    state.counters["polygons"] = built.polygonCount;
  }
}
BENCHMARK(BM_BuildTwelveRooms)->Unit(benchmark::kMillisecond);

// A scene load that finds its mesh in the cache.
void BM_LoadTwelveRoomsFromCache(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "nav_bench_twelve.navcache").string();
  BuiltNavMesh built = BuildNavMesh(TwelveRooms(), "twelve rooms");
  StoreCachedNavMesh(path, 42, built);
  for (auto _ : state) {
    BuiltNavMesh loaded;
    benchmark::DoNotOptimize(LoadCachedNavMesh(path, 42, loaded));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadTwelveRoomsFromCache)->Unit(benchmark::kMillisecond);

void BM_SamplePosition(benchmark::State& state) {
  World world;
  Navigation& nav = world.Get<Navigation>();
  nav.Build(TwelveRooms(), "twelve rooms");
  const int32_t mask = int32_t(1u << 7) | 229380;  // one room and the shared areas
  NavHit hit;
  uint32_t i = 0;
  AllocScope allocs;
  for (auto _ : state) {
    const glm::vec3 p(float(i % 70), 0.0f, float((i * 7) % 100));
    benchmark::DoNotOptimize(nav.SamplePosition(p, 20.0f, mask, hit));
    ++i;
  }
  state.counters["allocs/query"] =
      benchmark::Counter(double(allocs.Allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SamplePosition);

// 100 agents crossing the map between rooms, re-targeted when they arrive.
void BM_HundredAgentsStep(benchmark::State& state) {
  World world;
  Navigation& nav = world.Get<Navigation>();
  nav.Build(TwelveRooms(), "twelve rooms");
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    GameObject& object = world.CreateObject("unit");
    const int room = i % 12;
    object.Trans().SetPosition(
        {(room % 3) * 26.0f + 2.0f + (i / 12) * 2.0f, 0.0f, (room / 3) * 26.0f + 10.0f});
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    agent.SetStoppingDistance(0.5f);
    agents.push_back(&agent);
  }
  const auto retarget = [&](int i, uint32_t step) {
    const int room = (i * 5 + int(step / 97)) % 12;
    agents[i]->SetDestination({(room % 3) * 26.0f + 10.0f, 0.0f, (room / 3) * 26.0f + 10.0f});
  };
  for (int i = 0; i < 100; ++i) retarget(i, 0);
  for (int i = 0; i < 50; ++i) world.Frame(0.02f);  // paths planned, crowd moving
  uint32_t step = 0;
  AllocScope allocs;
  for (auto _ : state) {
    world.Frame(0.02f);
    if (++step % 25 == 0) {
      for (int i = 0; i < 100; ++i) {
        if (agents[i]->RemainingDistance() <= 0.5f) retarget(i, step);
      }
    }
  }
  state.counters["allocs/step"] =
      benchmark::Counter(double(allocs.Allocations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HundredAgentsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
