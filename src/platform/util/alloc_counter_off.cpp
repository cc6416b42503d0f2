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
}  // namespace engine
