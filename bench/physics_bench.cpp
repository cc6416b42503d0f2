// Cost of the physics step with 300 moving volumes (trigger reports included), and of sphere
// overlap queries. Counters: allocs/step and allocs/query must stay 0 once warm.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/util/alloc_counter.h"

namespace {

// Counts the reports it hears, as game code would handle them.
class Listener : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++reports; }
  void OnTriggerStay(engine::Collider&) override { ++reports; }
  void OnTriggerExit(engine::Collider&) override { ++reports; }
  int64_t reports = 0;
};

// 300 volumes on a 20 x 15 grid of 2-unit spacing: a third boxes, a third spheres, a third
// capsules, half of them triggers; every one swings along x by up to 1.5 units, so pairs start
// and end all the time.
struct Crowd {
  static constexpr int kCount = 300;
  engine::World world;
  engine::Physics& physics = world.Get<engine::Physics>();
  std::vector<engine::GameObject*> objects;
  std::vector<glm::vec3> bases;
  std::vector<Listener*> listeners;
  int step = 0;

  Crowd() {
    for (int i = 0; i < kCount; ++i) {
      engine::GameObject& o = world.CreateObject("v");
      const glm::vec3 base((i % 20) * 2.0f, 0.0f, (i / 20) * 2.0f);
      o.Trans().SetPosition(base);
      o.SetLayer(8 + i % 3);
      listeners.push_back(&o.AddComponent<Listener>());
      engine::Collider* c = nullptr;
      switch (i % 3) {
        case 0:
          c = &o.AddComponent<engine::BoxCollider>();
          break;
        case 1:
          c = &o.AddComponent<engine::SphereCollider>();
          break;
        default:
          c = &o.AddComponent<engine::CapsuleCollider>();
          break;
      }
      c->isTrigger = i % 2 == 0;
      objects.push_back(&o);
      bases.push_back(base);
    }
  }
  void Move() {
    const float t = static_cast<float>(step++ % 100) / 100.0f * 6.2831853f;
    for (size_t i = 0; i < objects.size(); ++i) {
      const float swing = 1.5f * std::sin(t + 0.7f * static_cast<float>(i));
      objects[i]->Trans().SetPosition(bases[i] + glm::vec3(swing, 0.0f, 0.0f));
    }
  }
  int64_t Reports() const {
    int64_t n = 0;
    for (const Listener* l : listeners) n += l->reports;
    return n;
  }
};

void BM_PhysicsStep300MovingVolumes(benchmark::State& state) {
  Crowd crowd;
  for (int i = 0; i < 200; ++i) {  // two swing periods: Bullet's pools and pair cache warm up
    crowd.Move();
    crowd.physics.PhysicsStep();
  }
  const int64_t reportsBefore = crowd.Reports();
  engine::AllocScope allocs;
  int64_t steps = 0;
  for (auto _ : state) {
    crowd.Move();
    crowd.physics.PhysicsStep();
    ++steps;
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(allocs.Allocations()) / static_cast<double>(steps));
  state.counters["reports/step"] = benchmark::Counter(
      static_cast<double>(crowd.Reports() - reportsBefore) / static_cast<double>(steps));
  state.counters["volumes"] = static_cast<double>(crowd.physics.VolumeCount());
}
BENCHMARK(BM_PhysicsStep300MovingVolumes)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  Crowd crowd;
  crowd.Move();
  crowd.physics.PhysicsStep();
  std::vector<engine::Collider*> found;
  found.reserve(crowd.kCount);
  const float radius = static_cast<float>(state.range(0));
  crowd.physics.OverlapSphere({0.0f, 0.0f, 0.0f}, radius, ~0u, found);  // warms the node stack
  int64_t queries = 0;
  int64_t hits = 0;
  engine::AllocScope allocs;
  for (auto _ : state) {
    const float x = static_cast<float>(queries % 40);
    const float z = static_cast<float>((queries / 40) % 30);
    crowd.physics.OverlapSphere({x, 0.0f, z}, radius, 1u << 8 | 1u << 9, found);
    hits += static_cast<int64_t>(found.size());
    ++queries;
  }
  state.counters["allocs/query"] =
      benchmark::Counter(static_cast<double>(allocs.Allocations()) / static_cast<double>(queries));
  state.counters["hits/query"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(queries));
}
BENCHMARK(BM_OverlapSphere)->Arg(1)->Arg(3)->Arg(8);

}  // namespace
