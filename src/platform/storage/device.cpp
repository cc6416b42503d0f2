/*
 * Answers device queries from process-wide values that setters can override, asking the operating
 * system for physical memory when no figure is set.
 */
#include "platform/storage/device.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

int g_qualityLevel = Device::kDefaultQualityLevel;
int g_graphicsMemoryMb = Device::kHeadlessGraphicsMemoryMb;
int g_systemMemoryMb = 0;  // 0: ask the operating system

// Returns 0 when the file cannot be opened or no line matches.
long MemInfoTotalKb() {
  FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 0;
  long kb = 0;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "MemTotal: %ld kB", &kb) == 1) break;
  }
  std::fclose(f);
  return kb;
}

}  // namespace

int Device::QualityLevel() {
  return g_qualityLevel;
}

void Device::SetQualityLevel(int level) {
  g_qualityLevel = std::clamp(level, 0, kQualityLevels - 1);
}

int Device::SystemMemorySizeMb() {
  if (g_systemMemoryMb > 0) return g_systemMemoryMb;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) {
    // Widened before multiplying, as the byte count can exceed a 32-bit long: 4194304 pages of
    // 4096 bytes give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  }
  // Reached only when sysconf gives no usable figure.
  return static_cast<int>(MemInfoTotalKb() / 1024);
}

void Device::SetSystemMemorySizeMb(int megabytes) {
  g_systemMemoryMb = std::max(0, megabytes);
}

int Device::GraphicsMemorySizeMb() {
  return g_graphicsMemoryMb;
}

void Device::SetGraphicsMemorySizeMb(int megabytes) {
  g_graphicsMemoryMb = std::max(0, megabytes);
}

}  // namespace engine
