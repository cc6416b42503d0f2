#pragma once
// Detour keeps 16 flag bits per polygon while game masks hold 32 area bits. Each built mesh
// numbers the distinct areas it contains (at most 16) and gives every polygon the one flag bit
// of its area; a query's area mask is translated to the flag bits of the areas it names. The
// scheme is exact: a polygon passes a filter iff its area's bit is set in the mask.

#include <array>
#include <cstdint>

namespace engine {

class NavAreaFlags {
 public:
  static constexpr int kMaxAreas = 16;

  // Adds an area (0-31) to the table; false when the table already holds 16 other areas.
  bool Add(int area);
  int Count() const { return count_; }
  // The area given flag bit `slot` (0 to Count() - 1), in the order the areas were added.
  int AreaAt(int slot) const;
  // The flag bit of an area in the table; 0 for an area the mesh does not contain.
  uint16_t FlagOf(int area) const;
  // The flag bits of every area of the table whose bit is set in `areaMask` (-1: all).
  uint16_t FlagsFor(int32_t areaMask) const;

 private:
  std::array<int8_t, 32> slotOfArea_ = MakeEmpty();
  int count_ = 0;

  static constexpr std::array<int8_t, 32> MakeEmpty() {
    std::array<int8_t, 32> a{};
    a.fill(-1);
    return a;
  }
};

}  // namespace engine
