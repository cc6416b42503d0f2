#pragma once
// Counts heap allocations, so tests and benchmarks can prove that a hot path allocates nothing.
// The counting operator new lives in the `alloc_counter` library, linked only into test and
// benchmark programs; in the game these functions report zero and record nothing.

#include <cstddef>
#include <cstdint>

namespace engine {

struct AllocCounter {
  // Allocations made by this thread since the program started.
  static uint64_t Count();
  // True when the counting operator new is linked in.
  static bool Active();

  // Finding where allocations come from (off by default). While tracing is on, every
  // allocation of this thread records its call stack (the first 4096 of them; later ones are
  // counted only). Meant for a benchmark or a test being investigated, not for routine runs:
  // recording costs a stack walk per allocation.
  static void SetTracing(bool on);
  // Allocations recorded so far.
  static size_t TraceSize();
  // Forgets the records after the first `size` (a frame the caller decided not to count).
  static void DropTraceFrom(size_t size);
  // Writes every distinct recorded stack once, most frequent first, with its count, to the
  // file descriptor `fd` (raw frames as glibc's backtrace_symbols_fd gives them; addr2line -C
  // -f turns the offsets into names), then forgets the records. Switches tracing off.
  static void WriteTrace(int fd);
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
