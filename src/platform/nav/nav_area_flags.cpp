/*
 * Packs area numbers 0-31 into at most 16 polygon flag bits and turns area masks into those bits.
 * The table is held in two matching views, area to slot and slot to area set, which must change
 * together with the count. Assign fills both from a mesh's areas, while SetSlots rebuilds them
 * from the stored first view and leaves the table alone on failure.
 */
#include "platform/nav/nav_area_flags.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

bool Valid(int area) {
  return area >= 0 && area < 32;
}

}  // namespace

int NavAreaFlags::Assign(const std::vector<int>& areas, const std::vector<int32_t>& masks) {
  *this = NavAreaFlags{};
  std::vector<int> distinct;
  for (int area : areas) {
    if (!Valid(area)) return area;
    if (std::find(distinct.begin(), distinct.end(), area) == distinct.end()) {
      distinct.push_back(area);
    }
  }
  // Two areas every mask takes or leaves together.
  const auto together = [&masks](int a, int b) {
    return std::all_of(masks.begin(), masks.end(), [a, b](int32_t mask) {
      // Unsigned, so testing area 31 of a negative mask is a plain bit shift.
      const uint32_t m = static_cast<uint32_t>(mask);
      return ((m >> a) & 1u) == ((m >> b) & 1u);
    });
  };
  // Sharing needs the masks: without them every area is told apart.
  const bool share = distinct.size() > static_cast<size_t>(kMaxFlags) && !masks.empty();
  for (int area : distinct) {
    int slot = -1;
    for (int s = 0; share && s < count_ && slot < 0; ++s) {
      // One member can speak for the slot, since agreeing under all masks is transitive.
      if (together(std::countr_zero(areasOf_[s]), area)) slot = s;
    }
    if (slot < 0) {
      if (count_ == kMaxFlags) {
        *this = NavAreaFlags{};
        return area;
      }
      slot = count_++;
    }
    slotOfArea_[area] = static_cast<int8_t>(slot);
    areasOf_[slot] |= 1u << area;
  }
  return -1;
}

bool NavAreaFlags::SetSlots(const std::array<int8_t, 32>& slots) {
  NavAreaFlags table;
  for (int area = 0; area < 32; ++area) {
    const int slot = slots[area];
    if (slot < -1 || slot >= kMaxFlags) return false;
    if (slot < 0) continue;
    table.slotOfArea_[area] = static_cast<int8_t>(slot);
    table.areasOf_[slot] |= 1u << area;
    table.count_ = std::max(table.count_, slot + 1);
  }
  for (int slot = 0; slot < table.count_; ++slot) {
    // Areas in slots 0 and 2 alone give a count of 3 with slot 1 empty, which is refused.
    if (table.areasOf_[slot] == 0) return false;  // bits are used from 0 without gaps
  }
  *this = table;
  return true;
}

uint16_t NavAreaFlags::FlagOf(int area) const {
  if (!Valid(area) || slotOfArea_[area] < 0) return 0;
  return static_cast<uint16_t>(1u << slotOfArea_[area]);
}

uint16_t NavAreaFlags::FlagsFor(int32_t areaMask) const {
  const uint32_t mask = static_cast<uint32_t>(areaMask);
  uint16_t flags = 0;
  for (int slot = 0; slot < count_; ++slot) {
    // A bit shared by areas 3 and 5 (0x28) passes mask 0x28 but not 0x08.
    if ((areasOf_[slot] & ~mask) == 0) flags |= static_cast<uint16_t>(1u << slot);
  }
  return flags;
}

}  // namespace engine
