#pragma once
// Recycled heap blocks for memory that comes and goes in play: Bullet's broadphase proxies and
// tree nodes (volumes of pooled objects leave and rejoin the collision world) and routine
// frames. A freed block goes onto the free list of its size class and serves the next request
// of that class, so once the largest working set has been reached nothing is allocated.
// Blocks are kept for the life of the program; requests above the largest class go straight
// to operator new and back. Thread-safe.
//
// In an AddressSanitizer build (the test build) a free block's payload is poisoned until it is
// handed out again, so a use after free of a pooled block (a routine frame destroyed while it
// still runs) is reported like one of plain heap memory.

#include <cstddef>

namespace engine::block_pool {

// A block of at least `size` bytes, aligned like max_align_t.
void* Allocate(std::size_t size);
// Returns a block from Allocate (nullptr is ignored).
void Free(void* block);
// Makes sure at least `count` free blocks of the class that serves `size` bytes are ready
// (nothing for sizes above the largest class): done at load, so that more blocks in use at
// once than ever before does not allocate in play.
void Reserve(std::size_t size, std::size_t count);
// True when free blocks are poisoned (an AddressSanitizer build).
bool PoisonsFreeBlocks();

}  // namespace engine::block_pool
