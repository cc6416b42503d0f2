// Navigation costs: building a scene's mesh, sampling it, and a crowd of walking agents.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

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

// The same 100 agents in a bare DetourCrowd on the same mesh: the parameters the engine gives
// them (avoidance included) and the same destinations; each step is one crowd update.
struct BareCrowd {
  BuiltNavMesh built = BuildNavMesh(TwelveRooms(), "twelve rooms");
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtCrowd* crowd = dtAllocCrowd();
  std::vector<int> agents;

  BareCrowd() {
    query->init(built.mesh.get(), 2048);
    crowd->init(Navigation::kMaxAgents, 1.0f, built.mesh.get());
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    crowd->getEditableFilter(0)->setIncludeFlags(built.areas.FlagsFor(-1));
  }
  ~BareCrowd() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
  }
  void Add(const glm::vec3& at) {
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.5f;
    p.collisionQueryRange = 6.0f;
    p.pathOptimizationRange = 15.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    const float reach[3] = {5.0f, 3.0f, 5.0f};
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&at.x, reach, crowd->getFilter(0), &ref, nearest);
    agents.push_back(crowd->addAgent(nearest, &p));
  }
  void MoveTo(int i, const glm::vec3& point) {
    const float reach[3] = {5.0f, 3.0f, 5.0f};
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&point.x, reach, crowd->getFilter(0), &ref, nearest);
    if (ref) crowd->requestMoveTarget(agents[i], ref, nearest);
  }
};

// 100 agents crossing the map between rooms, re-targeted when they arrive, against a bare
// DetourCrowd doing the same in the same run. Counters: engine-us (Navigation's step: the
// crowd update every second step and the coasting step between, placing the objects and
// turning them toward their motion), detour-us (the bare crowd, updated every step),
// engine/detour (the ratio), allocs/step (engine step only).
void BM_HundredAgentsStep(benchmark::State& state) {
  World world;
  Navigation& nav = world.Get<Navigation>();
  nav.Build(TwelveRooms(), "twelve rooms");
  BareCrowd bare;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    GameObject& object = world.CreateObject("unit");
    const int room = i % 12;
    const glm::vec3 at((room % 3) * 26.0f + 2.0f + (i / 12) * 2.0f, 0.0f,
                       (room / 3) * 26.0f + 10.0f);
    object.Trans().SetPosition(at);
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    agent.SetStoppingDistance(0.5f);
    agents.push_back(&agent);
    bare.Add(at);
  }
  const auto retarget = [&](int i, uint32_t step) {
    const int room = (i * 5 + int(step / 97)) % 12;
    const glm::vec3 to((room % 3) * 26.0f + 10.0f, 0.0f, (room / 3) * 26.0f + 10.0f);
    agents[i]->SetDestination(to);
    bare.MoveTo(i, to);
  };
  for (int i = 0; i < 100; ++i) retarget(i, 0);
  for (int i = 0; i < 50; ++i) {  // paths planned, crowds moving
    nav.PhysicsStep();
    bare.crowd->update(0.02f, nullptr);
  }
  uint32_t step = 0;
  double engineSeconds = 0.0, detourSeconds = 0.0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t allocsBefore = AllocCounter::Count();
    const auto t0 = std::chrono::steady_clock::now();
    nav.PhysicsStep();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += AllocCounter::Count() - allocsBefore;
    bare.crowd->update(0.02f, nullptr);
    const auto t2 = std::chrono::steady_clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    detourSeconds += std::chrono::duration<double>(t2 - t1).count();
    if (++step % 25 == 0) {
      for (int i = 0; i < 100; ++i) {
        if (agents[i]->RemainingDistance() <= 0.5f) retarget(i, step);
      }
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine-us"] = 1e6 * engineSeconds / n;
  state.counters["detour-us"] = 1e6 * detourSeconds / n;
  state.counters["engine/detour"] = detourSeconds > 0 ? engineSeconds / detourSeconds : 0.0;
  state.counters["allocs/step"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_HundredAgentsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
