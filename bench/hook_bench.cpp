// Raising a hook of 1, 8 and 64 listeners, each a behaviour's operation (the usual case: units
// and runes listening to a unit's events).

#include <vector>

#include "bench_support.h"
#include "platform/scene/hook.h"
#include "platform/scene/world.h"

namespace {

void BM_HookRaise(benchmark::State& state) {
  engine::World world;
  engine::Hook<int> hook;
  std::vector<bench::Counter*> listeners;
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto& c = world.CreateObject("listener").AddComponent<bench::Counter>();
    hook.Subscribe<&bench::Counter::OnHit>(&c);
    listeners.push_back(&c);
  }
  engine::AllocScope allocs;
  for (auto _ : state) hook.Raise(1);
  bench::ReportAllocations(state, allocs);
  uint64_t calls = 0;
  for (auto* c : listeners) calls += c->calls;
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(static_cast<int64_t>(calls));
}
BENCHMARK(BM_HookRaise)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
