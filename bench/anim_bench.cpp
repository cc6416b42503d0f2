// 200 unit animators on the shared unit controller, advancing one 60 Hz frame per iteration:
// casts looping (their hit events firing into a behaviour), gaits switching, layer weights set.
#include <benchmark/benchmark.h>

#include "platform/anim/anim_library.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/util/alloc_counter.h"

namespace {

using namespace engine;

// Counts animation events. Both operations go by name into a table chained to Behaviour's, and
// each call adds one to hits, which the benchmark sums over the units at the end.
class HitCounter : public Behaviour {
 public:
  static const OperationTable& ClassOperations() {
    static const OperationTable table(
        &Behaviour::ClassOperations(),
        {Operation::Of<&HitCounter::Touch>("Touch"), Operation::Of<&HitCounter::Spell>("Spell")});
    return table;
  }
  const OperationTable& Operations() const override { return ClassOperations(); }
  void Touch(std::string_view) { ++hits; }
  void Spell(std::string_view) { ++hits; }
  int hits = 0;
};

void BM_Animate200Units(benchmark::State& state) {
  AnimLibrary::Instance().SetDataDir(GAME_DATA_DIR);
  World world;
  std::vector<Animator*> animators;
  std::vector<HitCounter*> counters;
  static const char* kCasts[] = {"attack", "skill", "ultimate", "item"};
  for (int i = 0; i < 200; ++i) {
    GameObject& unit = world.CreateObject("unit");
    counters.push_back(&unit.AddComponent<HitCounter>());
    Animator& anim = unit.AddComponent<Animator>();
    anim.Bind("Unit", "Unit");
    // Even units cast and odd ones run. Halving i first lets the even units cycle through all four
    // casts: 0, 2, 4 and 6 get attack, skill, ultimate and item.
    if (i % 2 == 0) {
      const char* cast = kCasts[(i / 2) % 4];
      anim.SetBool(std::string(cast) + "Loop", true);
      anim.Play(cast);
    } else {
      anim.SetBool("run", true);
    }
    animators.push_back(&anim);
  }
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f);  // warm up
  // One index serves all the animators, since each is bound with the same names.
  const int runLayer = animators[0]->GetLayerIndex("Run Layer");
  uint64_t frames = 0;
  // Opened after the warm-up so that setup allocations stay out of the count.
  AllocScope allocations;
  for (auto _ : state) {
    // Game-side traffic each frame: a few gait changes and layer weights.
    Animator& a = *animators[(frames * 7 + 1) % 200 | 1];
    // The gait flips every 30 frames. The index above is forced odd, so casting units are left
    // alone: frame 1 gives 8, then 9, and 199 is the highest.
    const bool walking = (frames / 30) % 2 == 0;
    a.SetBool("walk", walking);
    a.SetBool("run", !walking);
    a.SetLayerWeight(runLayer, walking ? 1.0f : 0.0f);
    world.Frame(1.0f / 60.0f);
    ++frames;
  }
  int hits = 0;
  for (HitCounter* c : counters) hits += c->hits;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(frames);
  // The hits include those of the 60 warm-up frames, so the divisor does too.
  state.counters["events_per_frame"] = static_cast<double>(hits) / static_cast<double>(frames + 60);
}
BENCHMARK(BM_Animate200Units)->Unit(benchmark::kMicrosecond);

}  // namespace
