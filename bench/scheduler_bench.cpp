// Scheduled calls with 10,000 pending: a frame's due calls, scheduling one and cancelling one.

#include <vector>

#include "bench_support.h"
#include "platform/scene/world.h"

namespace {

constexpr int kPending = 10000;

// A world with kPending behaviours, each with one repeating call. `period` spreads the first
// calls evenly over one period.
struct PendingCalls {
  explicit PendingCalls(float period) {
    counters.reserve(kPending);
    for (int i = 0; i < kPending; ++i) {
      auto& c = world.CreateObject("c").AddComponent<bench::Counter>();
      c.InvokeRepeating("Tick", period * static_cast<float>(i) / kPending, period);
      counters.push_back(&c);
    }
  }
  uint64_t Calls() const {
    uint64_t n = 0;
    for (auto* c : counters) n += c->calls;
    return n;
  }
  engine::World world;
  std::vector<bench::Counter*> counters;
};

// One frame's worth of due calls: with a 0.5 s period (the AI's rhythm) 400 calls fall due in
// each 0.02 s frame.
void BM_SchedulerFrameOfRepeatingCalls(benchmark::State& state) {
  PendingCalls calls(0.5f);
  double now = 0.0;
  for (int warm = 0; warm < 50; ++warm) calls.world.Calls().RunDue(now += 0.02);
  const uint64_t before = calls.Calls();
  engine::AllocScope allocs;
  for (auto _ : state) calls.world.Calls().RunDue(now += 0.02);
  bench::ReportAllocations(state, allocs);
  state.counters["calls/iter"] = benchmark::Counter(static_cast<double>(calls.Calls() - before),
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SchedulerFrameOfRepeatingCalls);

// A one-shot call scheduled and run while 10,000 others wait far ahead.
void BM_SchedulerInvokeOneShot(benchmark::State& state) {
  PendingCalls calls(1e6f);
  bench::Counter& c = *calls.counters.front();
  c.Invoke("Tick", 0.0f);
  calls.world.Calls().RunDue(0.0);  // grow the free list once
  engine::AllocScope allocs;
  for (auto _ : state) {
    c.Invoke("Tick", 0.0f);
    calls.world.Calls().RunDue(0.0);
  }
  bench::ReportAllocations(state, allocs);
}
BENCHMARK(BM_SchedulerInvokeOneShot);

// Scheduling and cancelling by name among 10,000 pending calls (the cancel scans them all).
void BM_SchedulerInvokeThenCancel(benchmark::State& state) {
  PendingCalls calls(1e6f);
  bench::Counter& c = *calls.counters.back();
  c.Invoke("Tick", 0.0f);
  c.CancelInvoke("Tick");
  calls.world.Calls().RunDue(0.0);  // grow the free list once
  engine::AllocScope allocs;
  for (auto _ : state) {
    c.Invoke("Tick", 0.0f);
    c.CancelInvoke("Tick");
    calls.world.Calls().RunDue(0.0);  // drops the cancelled record
  }
  bench::ReportAllocations(state, allocs);
  if (c.calls != 0) state.SkipWithError("a cancelled call ran");
}
BENCHMARK(BM_SchedulerInvokeThenCancel);

}  // namespace
