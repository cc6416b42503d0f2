#pragma once
// Detour keeps 16 flag bits per polygon while game masks hold 32 area bits. Each built mesh
// gives every polygon the flag bit of its area and translates a query's area mask to the bits
// of the areas it names.
//
// Up to 16 distinct areas each have a bit of their own: a polygon passes a filter iff its
// area's bit is set in the mask, for every mask. A mesh of more areas needs the masks the game
// uses (Navigation::SetAreaMasks): areas that each of those masks takes or leaves together
// share a bit (a layout's shared floor areas, say), which keeps every one of those masks exact.
// A mask outside that list passes a shared bit only when it names all of the bit's areas, so
// an agent never walks an area it may not.

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class NavAreaFlags {
 public:
  static constexpr int kMaxFlags = 16;

  // Gives the areas (0-31, in order of first appearance, repeats allowed) their bits, taking
  // `masks` into account when there are more than 16. Returns -1, or the first area for which
  // no bit is left (the table is then unusable).
  int Assign(const std::vector<int>& areas, const std::vector<int32_t>& masks);
  // The bits in use, 0 to 16.
  int Count() const { return count_; }
  // The areas sharing bit `slot`, one bit per area number.
  uint32_t AreasOf(int slot) const { return slot >= 0 && slot < count_ ? areasOf_[slot] : 0; }
  // The flag bit of an area in the table; 0 for an area the mesh does not contain.
  uint16_t FlagOf(int area) const;
  // The flag bits whose areas all have their bit set in `areaMask` (-1: all).
  uint16_t FlagsFor(int32_t areaMask) const;

  // The bit of each area (-1: not in the mesh), for storing the table with a mesh.
  const std::array<int8_t, 32>& Slots() const { return slotOfArea_; }
  // Restores a stored table; false when it is not one Assign could have made.
  bool SetSlots(const std::array<int8_t, 32>& slots);

 private:
  std::array<int8_t, 32> slotOfArea_ = MakeEmpty();
  std::array<uint32_t, kMaxFlags> areasOf_{};
  int count_ = 0;

  static constexpr std::array<int8_t, 32> MakeEmpty() {
    std::array<int8_t, 32> a{};
    a.fill(-1);
    return a;
  }
};

}  // namespace engine
