#pragma once
// Counts heap allocations, so tests and benchmarks can prove that a hot path allocates nothing.
// The counting operator new lives in the `alloc_counter` library, linked only into test and
// benchmark programs; in the game these functions report zero.

#include <cstdint>

namespace engine {

struct AllocCounter {
  // Allocations made by this thread since the program started.
  static uint64_t Count();
  // True when the counting operator new is linked in.
  static bool Active();
};

// Allocations made while the scope was open.
class AllocScope {
 public:
  AllocScope() : start_(AllocCounter::Count()) {}
  uint64_t Allocations() const { return AllocCounter::Count() - start_; }

 private:
  uint64_t start_;
};

}  // namespace engine
