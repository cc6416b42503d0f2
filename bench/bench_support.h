#pragma once
// Shared pieces of the engine benchmarks.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/scene/component.h"
#include "platform/util/alloc_counter.h"

namespace bench {

// A behaviour with one named operation that only counts its calls.
class Counter : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations() {
    static const engine::OperationTable table(&Behaviour::ClassOperations(),
                                              {engine::Operation::Of<&Counter::Tick>("Tick")});
    return table;
  }
  const engine::OperationTable& Operations() const override { return ClassOperations(); }
  void Tick() { ++calls; }
  void OnHit(int amount) { calls += static_cast<uint64_t>(amount); }

  uint64_t calls = 0;
};

// Reports heap allocations per iteration as the counter "allocs/iter".
inline void ReportAllocations(benchmark::State& state, const engine::AllocScope& scope) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(scope.Allocations()),
                                                     benchmark::Counter::kAvgIterations);
}

// Where a benchmark's counted allocations come from: with ALLOC_TRACE set in the environment,
// the stacks of the allocations made while the tracer is open are written to standard error
// when it closes (decode the offsets with addr2line -C -f -e build/bench/benchmarks).
class AllocTracer {
 public:
  AllocTracer() : on_(std::getenv("ALLOC_TRACE") != nullptr) {
    if (on_) engine::AllocCounter::SetTracing(true);
  }
  ~AllocTracer() {
    if (on_) engine::AllocCounter::WriteTrace(2);
  }
  AllocTracer(const AllocTracer&) = delete;
  AllocTracer& operator=(const AllocTracer&) = delete;

 private:
  bool on_;
};

}  // namespace bench
