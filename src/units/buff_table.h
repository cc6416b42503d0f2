#pragma once
// BuffTable: the buffs a unit carries, keyed by their template name. An entry whose buff ended
// stays in the table holding none, so that the same buff taken again later (a stance renewed
// every few seconds, a slow on every hit) allocates nothing; only entries holding a buff count
// as carried.

#include <map>
#include <string>
#include <string_view>

#include "units/unit_parts.h"

namespace game {

class BuffBase;

class BuffTable {
 public:
  using Entry = PartRef<BuffBase, UnitBuff>;
  using Entries = std::map<std::string, Entry, std::less<>>;
  using iterator = Entries::iterator;
  using const_iterator = Entries::const_iterator;

  // Every entry, also those holding none.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator find(std::string_view name) { return entries_.find(name); }
  const_iterator find(std::string_view name) const { return entries_.find(name); }

  // The entry of `name`, made (holding none) when there is none yet.
  Entry& operator[](std::string_view name) {
    auto entry = entries_.find(name);
    if (entry == entries_.end()) entry = entries_.emplace(std::string(name), nullptr).first;
    return entry->second;
  }
  // True when no entry holds a buff.
  bool empty() const {
    for (const auto& [name, buff] : entries_) {
      if (buff) return false;
    }
    return true;
  }
  // Entries holding a buff.
  size_t size() const {
    size_t held = 0;
    for (const auto& [name, buff] : entries_) held += buff ? 1 : 0;
    return held;
  }
  // Lets every entry hold none; the entries stay for the next buffs.
  void clear() {
    for (auto& [name, buff] : entries_) buff = nullptr;
  }

 private:
  Entries entries_;
};

}  // namespace game
