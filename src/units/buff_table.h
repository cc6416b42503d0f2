#pragma once
// BuffTable: the buffs a unit carries, keyed by their template name and kept in name order. An
// entry whose buff ended stays in the table holding none, so that the same buff taken again
// later (a stance renewed every few seconds, a slow on every hit) allocates nothing; only
// entries holding a buff count as carried. Names are kept once for the whole program, and the
// table has room for several kinds of buff from the start, so a unit that meets a kind of buff
// for the first time allocates nothing either.

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "units/unit_parts.h"

namespace game {

class BuffBase;

// The program's one copy of a template name: the view stays valid to the end of the program.
// Only the first sighting of a name allocates.
std::string_view KeptName(std::string_view name);

class BuffTable {
 public:
  using Part = PartRef<BuffBase, UnitBuff>;
  using Entry = std::pair<std::string_view, Part>;
  using Entries = std::vector<Entry>;
  using iterator = Entries::iterator;
  using const_iterator = Entries::const_iterator;

  BuffTable() { entries_.reserve(kRoom); }

  // Every entry, also those holding none, in name order.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator find(std::string_view name) {
    const iterator at = LowerBound(name);
    return at != end() && at->first == name ? at : end();
  }
  const_iterator find(std::string_view name) const {
    return const_cast<BuffTable*>(this)->find(name);
  }

  // The entry of `name`, made (holding none) when there is none yet.
  Part& operator[](std::string_view name) {
    iterator at = LowerBound(name);
    if (at == end() || at->first != name) at = entries_.insert(at, {KeptName(name), nullptr});
    return at->second;
  }
  // True when no entry holds a buff.
  bool empty() const {
    return std::none_of(begin(), end(), [](const Entry& e) { return bool(e.second); });
  }
  // Entries holding a buff.
  size_t size() const {
    return static_cast<size_t>(
        std::count_if(begin(), end(), [](const Entry& e) { return bool(e.second); }));
  }
  // Lets every entry hold none; the entries stay for the next buffs.
  void clear() {
    for (Entry& e : entries_) e.second = nullptr;
  }

 private:
  // Kinds of buff a unit can meet before the table grows.
  static constexpr size_t kRoom = 16;

  iterator LowerBound(std::string_view name) {
    return std::lower_bound(entries_.begin(), entries_.end(), name,
                            [](const Entry& e, std::string_view n) { return e.first < n; });
  }

  Entries entries_;
};

}  // namespace game
