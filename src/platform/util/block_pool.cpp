/*
 * Recycles heap blocks through one linked free list per power-of-two size class, going to operator
 * new when a list is empty. A header in front of each payload records the class, so Free needs
 * only the pointer to find the right list. One mutex guards the lists and their counts.
 */
#include "platform/util/block_pool.h"

#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GAME_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_POOL_POISONS 1
#endif
#endif

#ifdef GAME_POOL_POISONS
#include <sanitizer/asan_interface.h>
#define GAME_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define GAME_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define GAME_POISON(p, n) ((void)(p), (void)(n))
#define GAME_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::block_pool {
namespace {

// Classes of 32 << k bytes of payload, k = 0..kClasses-1 (32 B to 64 KiB).
constexpr int kClasses = 12;
constexpr std::size_t kSmallest = 32;
constexpr uint32_t kUnpooled = UINT32_MAX;

// Sits before every block's payload and links the free blocks, so a free payload holds
// nothing the pool reads; keeps the payload aligned like max_align_t.
struct alignas(std::max_align_t) Header {
  Header* next;
  // Set when the block is created and kept through every reuse; kUnpooled sends the block back to
  // operator delete.
  uint32_t sizeClass;
};

// constinit makes the pool usable from constructors of static objects in other files.
constinit std::mutex g_lock;
constinit Header* g_free[kClasses] = {};
constinit std::size_t g_freeCount[kClasses] = {};

// Rounds up to the first class that fits: 100 bytes passes 32 and 64 and gives k = 2 (128). Size 0
// gives class 0, and 65537 gives kUnpooled.
uint32_t ClassOf(std::size_t size) {
  std::size_t capacity = kSmallest;
  for (uint32_t k = 0; k < kClasses; ++k, capacity <<= 1) {
    if (size <= capacity) return k;
  }
  return kUnpooled;
}

}  // namespace

void* Allocate(std::size_t size) {
  const uint32_t k = ClassOf(size);
  if (k != kUnpooled) {
    std::lock_guard lock(g_lock);
    if (Header* block = g_free[k]) {
      g_free[k] = block->next;
      --g_freeCount[k];
      // Opens the whole class capacity, not just `size`, matching what Free poisoned.
      GAME_UNPOISON(block + 1, kSmallest << k);
      return block + 1;
    }
  }
  const std::size_t payload = k == kUnpooled ? size : kSmallest << k;
  // The lock is already released here, so a slow heap call does not hold up other threads.
  auto* header = static_cast<Header*>(::operator new(sizeof(Header) + payload));
  header->next = nullptr;
  header->sizeClass = k;
  return header + 1;
}

void Free(void* block) {
  if (!block) return;
  Header* header = static_cast<Header*>(block) - 1;
  const uint32_t k = header->sizeClass;
  if (k == kUnpooled) {
    ::operator delete(header);
    return;
  }
  std::lock_guard lock(g_lock);
  // Only the payload is poisoned; the header must stay writable for the link below.
  GAME_POISON(block, kSmallest << k);
  header->next = g_free[k];
  g_free[k] = header;
  ++g_freeCount[k];
}

void Reserve(std::size_t size, std::size_t count) {
  const uint32_t k = ClassOf(size);
  if (k == kUnpooled) return;
  std::lock_guard lock(g_lock);
  // Counts free blocks only: with 3 free and a count of 5, two are added, however many are in use.
  while (g_freeCount[k] < count) {
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + (kSmallest << k)));
    header->sizeClass = k;
    GAME_POISON(header + 1, kSmallest << k);
    header->next = g_free[k];
    g_free[k] = header;
    ++g_freeCount[k];
  }
}

bool PoisonsFreeBlocks() {
#ifdef GAME_POOL_POISONS
  return true;
#else
  return false;
#endif
}

}  // namespace engine::block_pool
