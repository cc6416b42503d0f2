#pragma once
// Registry<T>: an ordered list of references to live T's, the type of the game manager's nine
// faction registries (friendsList, enemyList, ..., dieBaceList) and of the smaller lists that
// ask the same question (the volumes a projectile has struck, a volley's victims).
//
// Membership has one meaning: the registry holds an item while one of its entries names that
// very component in the life its object has now. An entry left behind by a destroyed object
// never matches a newer component at the same address, and an entry taken in an earlier pool
// life of the object does not match once the engine gives the object a new life. Holds() is
// the only membership test; code never compares entries by hand.
//
// Order is insertion order and is kept by every removal. Entries whose object has gone stay
// until removed and read as none. Every change gives the registry a new Version(), unique among
// all registries, so a RegistryIndex (below) can tell when to re-read the list. Growing
// allocates; reserve() makes room up front.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/handle.h"

namespace game {

// A number no registry state has had before: every change of any registry draws a new one.
inline uint64_t NextRegistryVersion() {
  static uint64_t last = 0;
  return ++last;
}

template <class T>
class Registry {
 public:
  using Entry = engine::Ref<T>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // Whether an entry names `item` in its current life. (Code where T is only declared, such as
  // the game manager's unit lists, removes through a reference instead: Remove.)
  bool Holds(const T* item) const { return item && Find(item->Handle(), item) != entries_.end(); }

  // Appends; no duplicate test (callers test Holds first where it matters).
  void push_back(const Entry& item) {
    entries_.push_back(item);
    version_ = NextRegistryVersion();
  }
  template <class U>
  void emplace_back(U&& item) {
    entries_.emplace_back(std::forward<U>(item));
    version_ = NextRegistryVersion();
  }
  // Removes the first entry naming the component and life `item` names; false without one.
  bool Remove(const Entry& item) {
    if (!item.Raw()) return false;
    const auto it = Find(item.ObjectRef(), item.Raw());
    if (it == entries_.end()) return false;
    entries_.erase(it);
    version_ = NextRegistryVersion();
    return true;
  }
  // Removes every entry at `item`'s address, whatever life it was taken in (a parked object
  // clearing up after itself).
  void Forget(const T* item) {
    if (std::erase_if(entries_, [&](const Entry& e) { return e.Raw() == item; }) > 0) {
      version_ = NextRegistryVersion();
    }
  }
  void clear() {
    entries_.clear();
    version_ = NextRegistryVersion();
  }
  void reserve(size_t n) { entries_.reserve(n); }
  size_t capacity() const { return entries_.capacity(); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](size_t i) const { return entries_[i]; }
  const Entry& front() const { return entries_.front(); }
  const Entry& back() const { return entries_.back(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Changes with every change of the list; no two registry states share one.
  uint64_t Version() const { return version_; }

 private:
  const_iterator Find(const engine::ObjectHandle& object, const T* raw) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.Raw() == raw && e.ObjectRef() == object; });
  }

  std::vector<Entry> entries_;
  uint64_t version_ = NextRegistryVersion();
};

// RegistryIndex<T>: the same membership answers as Registry<T>::Holds in logarithmic time, for
// code that asks about many items per step (the targeting refresh). It re-reads its registry in
// one pass when the registry's version differs from the one it last read, so a step without
// registrations walks each registry at most once. Its buffers grow with the registry and are
// reused: a warm index allocates nothing.
template <class T>
class RegistryIndex {
 public:
  // Answers for `registry` from now on (until tracked anew); it must outlive its questions.
  void Track(const Registry<T>& registry) {
    registry_ = &registry;
    keys_.reserve(registry.capacity());  // as much room as the registry has
  }

  bool Holds(const T* item) const {
    if (!item || !registry_) return false;
    Refresh();
    const engine::ObjectHandle object = item->Handle();
    auto it = std::lower_bound(keys_.begin(), keys_.end(), item,
                               [](const Key& k, const T* p) { return k.raw < p; });
    for (; it != keys_.end() && it->raw == item; ++it) {
      if (it->object == object) return true;
    }
    return false;
  }

 private:
  struct Key {
    const T* raw;
    engine::ObjectHandle object;
  };

  void Refresh() const {
    if (seen_ == registry_->Version()) return;
    keys_.clear();
    for (const auto& e : *registry_) keys_.push_back({e.Raw(), e.ObjectRef()});
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.raw < b.raw; });
    seen_ = registry_->Version();
  }

  const Registry<T>* registry_ = nullptr;
  mutable std::vector<Key> keys_;
  mutable uint64_t seen_ = 0;  // no registry has version 0
};

}  // namespace game
