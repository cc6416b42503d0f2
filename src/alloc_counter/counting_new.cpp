// Replaces the global operator new for test and benchmark programs and counts every call.
// On request it also records the call stack of each allocation (see AllocCounter::SetTracing).
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/util/alloc_counter.h"

namespace {
thread_local uint64_t g_allocations = 0;

// The recorded stacks live in fixed storage, so recording allocates nothing itself.
constexpr int kTraceDepth = 24;
constexpr size_t kTraceCapacity = 4096;
struct Stack {
  void* frames[kTraceDepth];
  int depth;
};
thread_local bool g_tracing = false;
thread_local bool g_inTrace = false;  // the stack walk of glibc may allocate the first time
thread_local size_t g_traced = 0;     // recorded, or counted past the capacity
Stack g_stacks[kTraceCapacity];       // one thread traces at a time

void Record() {
  if (!g_tracing || g_inTrace) return;
  g_inTrace = true;
  if (g_traced < kTraceCapacity) {
    Stack& s = g_stacks[g_traced];
    s.depth = backtrace(s.frames, kTraceDepth);
  }
  ++g_traced;
  g_inTrace = false;
}

void CountOne() {
  ++g_allocations;
  Record();
}

void* CountedAlloc(std::size_t size, std::size_t align) {
  CountOne();
  if (size == 0) size = 1;
  void* p = align > alignof(std::max_align_t)
                ? std::aligned_alloc(align, (size + align - 1) / align * align)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

namespace engine {
uint64_t AllocCounter::Count() {
  return g_allocations;
}
bool AllocCounter::Active() {
  return true;
}
void AllocCounter::SetTracing(bool on) {
  if (on) {
    // Loads the unwinder now rather than inside the first recorded allocation.
    void* frame[1];
    backtrace(frame, 1);
  }
  g_tracing = on;
}
size_t AllocCounter::TraceSize() {
  return g_traced;
}
void AllocCounter::DropTraceFrom(size_t size) {
  g_traced = std::min(g_traced, size);
}
void AllocCounter::WriteTrace(int fd) {
  g_tracing = false;
  const size_t kept = std::min(g_traced, kTraceCapacity);
  // Same stacks side by side, then each distinct one with its count.
  std::vector<const Stack*> order;
  order.reserve(kept);
  for (size_t i = 0; i < kept; ++i) order.push_back(&g_stacks[i]);
  const auto less = [](const Stack* a, const Stack* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return std::memcmp(a->frames, b->frames, sizeof(void*) * static_cast<size_t>(a->depth)) < 0;
  };
  const auto same = [&](const Stack* a, const Stack* b) { return !less(a, b) && !less(b, a); };
  std::sort(order.begin(), order.end(), less);
  struct Group {
    const Stack* stack;
    size_t count;
  };
  std::vector<Group> groups;
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j < order.size() && same(order[i], order[j])) ++j;
    groups.push_back({order[i], j - i});
    i = j;
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.count > b.count; });
  dprintf(fd, "allocations traced: %zu (%zu recorded, %zu distinct stacks)\n", g_traced, kept,
          groups.size());
  for (const Group& g : groups) {
    dprintf(fd, "--- %zu allocation(s) at:\n", g.count);
    backtrace_symbols_fd(g.stack->frames, g.stack->depth, fd);
  }
  g_traced = 0;
}
}  // namespace engine

void* operator new(std::size_t size) {
  return CountedAlloc(size, 0);
}
void* operator new[](std::size_t size) {
  return CountedAlloc(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return CountedAlloc(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return CountedAlloc(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  CountOne();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  CountOne();
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
