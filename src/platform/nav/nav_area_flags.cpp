#include "platform/nav/nav_area_flags.h"

namespace engine {

bool NavAreaFlags::Add(int area) {
  if (area < 0 || area >= 32) return false;
  if (slotOfArea_[area] >= 0) return true;
  if (count_ == kMaxAreas) return false;
  slotOfArea_[area] = static_cast<int8_t>(count_++);
  return true;
}

int NavAreaFlags::AreaAt(int slot) const {
  for (int area = 0; area < 32; ++area) {
    if (slotOfArea_[area] == slot) return area;
  }
  return -1;
}

uint16_t NavAreaFlags::FlagOf(int area) const {
  if (area < 0 || area >= 32 || slotOfArea_[area] < 0) return 0;
  return static_cast<uint16_t>(1u << slotOfArea_[area]);
}

uint16_t NavAreaFlags::FlagsFor(int32_t areaMask) const {
  const uint32_t mask = static_cast<uint32_t>(areaMask);
  uint16_t flags = 0;
  for (int area = 0; area < 32; ++area) {
    if ((mask >> area) & 1u) flags |= FlagOf(area);
  }
  return flags;
}

}  // namespace engine
