// The game links no counting allocator; these weak definitions give way to the counting ones
// of the alloc_counter library in tests and benchmarks.
#include "platform/util/alloc_counter.h"

namespace engine {
[[gnu::weak]] uint64_t AllocCounter::Count() {
  return 0;
}
[[gnu::weak]] bool AllocCounter::Active() {
  return false;
}
[[gnu::weak]] void AllocCounter::SetTracing(bool) {}
[[gnu::weak]] size_t AllocCounter::TraceSize() {
  return 0;
}
[[gnu::weak]] void AllocCounter::DropTraceFrom(size_t) {}
[[gnu::weak]] void AllocCounter::WriteTrace(int) {}
}  // namespace engine
