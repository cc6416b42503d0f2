// The physics step on a crowd of units, against bare Bullet on the same scene in the same run,
// and sphere overlap queries.
//
// BM_TriggerCrowd300: 150 units wander over a 24 x 24 floor (the arena's) at 3.5 units/s, each
// an object on layer 8 like a unit template: a box and a capsule trigger (1 x 1.2 x 1, radius
// 0.5), a kinematic body, two child parts, three behaviours that take no report and one that
// takes enters and stays (the dash mover does). Each iteration moves them and times, one after
// the other:
//   engine   Physics::PhysicsStep: broadphase, the exact test of every pair, enter / stay / exit
//            reports delivered to the listening behaviours;
//   bullet   the same 300 shapes in a bare btCollisionWorld (same margins, pairs within one unit
//            filtered out): performDiscreteCollisionDetection and a walk over its manifolds
//            finding the touching pairs, which is what reporting needs from Bullet.
// Counters: engine-us and bullet-us per step, engine/bullet (the ratio), pairs (touching pairs
// per step, as Bullet counts them), reports/step, allocs/step (engine step only).
//
// BM_OverlapSphere/r: queries of radius r over the crowd; allocs/query must stay 0.
//
// Run on one core in a release build:
//   taskset -c 2 build/bench/benchmarks --benchmark_filter='TriggerCrowd|OverlapSphere'

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/bullet_volume.h"
#include "platform/physics/physics.h"
#include "platform/util/alloc_counter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUnits = 150;
constexpr float kHalfFloor = 12.0f;
constexpr float kSpeed = 3.5f;  // units per second, a unit's walking speed
constexpr float kStep = 0.02f;

// Takes enters and stays, as the dash mover does, and counts them.
class Listener : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++reports; }
  void OnTriggerStay(engine::Collider&) override { ++reports; }
  int64_t reports = 0;
};
// Behaviours of a unit that take no report (its AI, its unit record, its animator...).
class Quiet : public engine::Behaviour {};

// Where each unit walks: toward a point of the floor, a new one when it gets there. Integer
// noise, so both worlds see the very same positions.
struct Walkers {
  std::vector<glm::vec3> at, goal;
  uint32_t seed = 12345;

  float Next() {
    seed = seed * 1664525u + 1013904223u;
    return (static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f) * (kHalfFloor - 1.0f);
  }
  Walkers() {
    for (int i = 0; i < kUnits; ++i) {
      at.push_back({Next(), 0.0f, Next()});
      goal.push_back({Next(), 0.0f, Next()});
    }
  }
  void Walk() {
    for (int i = 0; i < kUnits; ++i) {
      const glm::vec3 to = goal[i] - at[i];
      const float left = glm::length(to);
      if (left < kSpeed * kStep) {
        goal[i] = {Next(), 0.0f, Next()};
        continue;
      }
      at[i] += to * (kSpeed * kStep / left);
    }
  }
};

// The crowd as units of the engine.
struct EngineCrowd {
  engine::World world;
  engine::Physics& physics = world.Get<engine::Physics>();
  std::vector<engine::GameObject*> units;
  std::vector<Listener*> listeners;

  explicit EngineCrowd(const Walkers& w) {
    for (int i = 0; i < kUnits; ++i) {
      engine::GameObject& o = world.CreateObject("unit");
      o.SetLayer(8);
      o.Trans().SetPosition(w.at[i]);
      o.AddComponent<Quiet>();
      o.AddComponent<Quiet>();
      listeners.push_back(&o.AddComponent<Listener>());
      o.AddComponent<Quiet>();
      auto& box = o.AddComponent<engine::BoxCollider>();
      box.isTrigger = true;
      box.center = {0.0f, 0.6f, 0.0f};
      box.size = {1.0f, 1.2f, 1.0f};
      auto& capsule = o.AddComponent<engine::CapsuleCollider>();
      capsule.isTrigger = true;
      capsule.center = {0.0f, 0.6f, 0.0f};
      capsule.radius = 0.5f;
      capsule.height = 1.2f;
      auto& body = o.AddComponent<engine::Rigidbody>();
      body.isKinematic = true;
      body.useGravity = false;
      world.CreateObject("Body", &o.Trans());
      world.CreateObject("Head", &o.Trans());
      units.push_back(&o);
    }
  }
  void Place(const Walkers& w) {
    for (int i = 0; i < kUnits; ++i) units[i]->Trans().SetPosition(w.at[i]);
  }
  int64_t Reports() const {
    int64_t n = 0;
    for (const Listener* l : listeners) n += l->reports;
    return n;
  }
};

// The same crowd in a bare Bullet collision world.
struct BareBullet : btOverlapFilterCallback {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<engine::BulletVolume>> volumes;  // box, capsule of each unit

  explicit BareBullet(const Walkers& w) {
    world.getPairCache()->setOverlapFilterCallback(this);
    for (int i = 0; i < kUnits; ++i) {
      for (engine::VolumeKind kind : {engine::VolumeKind::kBox, engine::VolumeKind::kCapsule}) {
        auto v = std::make_unique<engine::BulletVolume>(kind, nullptr);
        v->object.setUserIndex(i);
        v->Apply(Shape(kind, w.at[i]));
        world.addCollisionObject(&v->object);
        volumes.push_back(std::move(v));
      }
    }
  }
  static engine::VolumeShape Shape(engine::VolumeKind kind, const glm::vec3& at) {
    engine::VolumeShape s;
    s.kind = kind;
    s.center = at + glm::vec3(0.0f, 0.6f, 0.0f);
    s.halfExtents = {0.5f, 0.6f, 0.5f};
    s.radius = 0.5f;
    s.halfSegment = 0.1f;
    return s;
  }
  // A unit's two volumes never pair.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex() !=
           static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex();
  }
  void Place(const Walkers& w) {
    for (int i = 0; i < kUnits; ++i) {
      const glm::vec3 c = w.at[i] + glm::vec3(0.0f, 0.6f, 0.0f);
      for (int k = 0; k < 2; ++k) {
        volumes[2 * i + k]->object.getWorldTransform().setOrigin(btVector3(c.x, c.y, c.z));
      }
    }
  }
  // Broadphase and narrowphase; the pairs whose deepest contact touches.
  int Step() {
    world.performDiscreteCollisionDetection();
    int touching = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      for (int j = 0; j < m->getNumContacts(); ++j) {
        if (m->getContactPoint(j).getDistance() <= 0.0f) {
          ++touching;
          break;
        }
      }
    }
    return touching;
  }
};

void BM_TriggerCrowd300(benchmark::State& state) {
  Walkers walkers;
  EngineCrowd crowd(walkers);
  BareBullet bare(walkers);
  int64_t pairs = 0;
  for (int i = 0; i < 200; ++i) {  // both worlds' pools and pair caches warm up
    walkers.Walk();
    crowd.Place(walkers);
    crowd.physics.PhysicsStep();
    bare.Place(walkers);
    bare.Step();
  }
  const int64_t reportsBefore = crowd.Reports();
  double engineSeconds = 0.0, bulletSeconds = 0.0;
  uint64_t allocations = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    walkers.Walk();
    crowd.Place(walkers);
    bare.Place(walkers);
    const uint64_t allocsBefore = engine::AllocCounter::Count();
    const auto t0 = Clock::now();
    crowd.physics.PhysicsStep();
    const auto t1 = Clock::now();
    allocations += engine::AllocCounter::Count() - allocsBefore;
    pairs += bare.Step();
    const auto t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
    ++steps;
  }
  const double n = static_cast<double>(steps);
  state.counters["engine-us"] = 1e6 * engineSeconds / n;
  state.counters["bullet-us"] = 1e6 * bulletSeconds / n;
  state.counters["engine/bullet"] = bulletSeconds > 0 ? engineSeconds / bulletSeconds : 0.0;
  state.counters["pairs"] = static_cast<double>(pairs) / n;
  state.counters["reports/step"] = static_cast<double>(crowd.Reports() - reportsBefore) / n;
  state.counters["allocs/step"] = static_cast<double>(allocations) / n;
  state.counters["volumes"] = static_cast<double>(crowd.physics.VolumeCount());
}
BENCHMARK(BM_TriggerCrowd300)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  Walkers walkers;
  EngineCrowd crowd(walkers);
  crowd.physics.PhysicsStep();
  std::vector<engine::Collider*> found;
  found.reserve(2 * kUnits);
  const float radius = static_cast<float>(state.range(0));
  crowd.physics.OverlapSphere({0.0f, 0.0f, 0.0f}, radius, ~0u, found);  // warms the node stack
  int64_t queries = 0;
  int64_t hits = 0;
  engine::AllocScope allocs;
  for (auto _ : state) {
    const float x = static_cast<float>(queries % 24) - kHalfFloor;
    const float z = static_cast<float>((queries / 24) % 24) - kHalfFloor;
    crowd.physics.OverlapSphere({x, 0.5f, z}, radius, 1u << 8, found);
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
