#include "platform/util/block_pool.h"

#include <cstdint>
#include <mutex>
#include <new>

namespace engine::block_pool {
namespace {

// Classes of 32 << k bytes of payload, k = 0..kClasses-1 (32 B to 64 KiB).
constexpr int kClasses = 12;
constexpr std::size_t kSmallest = 32;
constexpr uint32_t kUnpooled = UINT32_MAX;

// Sits before every block's payload; keeps the payload aligned like max_align_t.
struct alignas(std::max_align_t) Header {
  uint32_t sizeClass;
};

struct FreeBlock {
  FreeBlock* next;
};

constinit std::mutex g_lock;
constinit FreeBlock* g_free[kClasses] = {};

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
    if (FreeBlock* block = g_free[k]) {
      g_free[k] = block->next;
      return block;
    }
  }
  const std::size_t payload = k == kUnpooled ? size : kSmallest << k;
  auto* header = static_cast<Header*>(::operator new(sizeof(Header) + payload));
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
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = g_free[k];
  g_free[k] = freed;
}

}  // namespace engine::block_pool
