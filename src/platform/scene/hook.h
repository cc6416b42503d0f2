#pragma once
// Typed callbacks and hooks. A Callback is an object and one of its operations with a fixed
// argument list; a Hook is an ordered list of them.
//
// Hook contract: Subscribe appends; Unsubscribe removes the most recently appended equal pair
// (nothing when absent); Raise calls every pair in order over the list as it stood when that
// raise began: pairs added during a raise wait for the next one, pairs removed during it are
// still called this time. A raise begun inside another (a subscriber raising the same hook
// again) is a next raise: it sees the pairs removed before it began as gone. A callback is
// tied to its object's life: once the object is destroyed or renewed (World::Renew) the
// callback is skipped and dropped from the list, and it no longer equals a callback of the
// same object in its new life. Raising allocates nothing once the list has grown to its
// working size.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine {

template <class... Args>
class Callback {
 public:
  using Invoker = void (*)(void* target, Args... args);

  Callback() = default;

  // Callback<int>::Of<&Foo::OnHit>(foo)
  template <auto Method, class T>
  static Callback Of(T* target) {
    Callback c;
    c.target_ = target;
    c.invoke_ = [](void* t, Args... args) { (static_cast<T*>(t)->*Method)(args...); };
    if constexpr (std::is_base_of_v<Component, T>) {
      if (target) c.owner_ = target->Handle();
      c.hasOwner_ = true;
    }
    return c;
  }
  // A free function (or a captureless lambda) with no object.
  static Callback Of(void (*fn)(Args...)) {
    Callback c;
    c.target_ = reinterpret_cast<void*>(fn);
    c.invoke_ = [](void* t, Args... args) { reinterpret_cast<void (*)(Args...)>(t)(args...); };
    return c;
  }

  bool Alive() const { return invoke_ && (!hasOwner_ || owner_.Get() != nullptr); }
  void operator()(Args... args) const {
    if (Alive()) invoke_(target_, args...);
  }
  bool operator==(const Callback& o) const {
    return target_ == o.target_ && invoke_ == o.invoke_ && owner_ == o.owner_;
  }
  explicit operator bool() const { return invoke_ != nullptr; }
  const void* Target() const { return target_; }

 private:
  void* target_ = nullptr;
  Invoker invoke_ = nullptr;
  ObjectHandle owner_;
  bool hasOwner_ = false;
};

template <class... Args>
class Hook {
 public:
  using Entry = Callback<Args...>;

  Hook() = default;
  // A copy holds the subscriptions a raise of the original would call now.
  Hook(const Hook& other) { CopyFrom(other); }
  Hook& operator=(const Hook& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  void Subscribe(const Entry& c) { entries_.push_back({c, false, 0}); }
  // Room for `count` callbacks, so that subscribing (or copying in) up to that many allocates
  // nothing.
  void Reserve(size_t count) { entries_.reserve(count); }
  template <auto Method, class T>
  void Subscribe(T* target) {
    Subscribe(Entry::template Of<Method>(target));
  }

  void Unsubscribe(const Entry& c) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (!entries_[i].removed && entries_[i].callback == c) {
        Remove(entries_[i]);
        if (raising_ == 0) Compact();
        return;
      }
    }
  }
  template <auto Method, class T>
  void Unsubscribe(T* target) {
    Unsubscribe(Entry::template Of<Method>(target));
  }

  void Raise(Args... args) {
    const size_t count = entries_.size();
    const uint64_t raise = ++raises_;
    ++raising_;
    for (size_t i = 0; i < count; ++i) {
      Slot& slot = entries_[i];
      // Removed before this raise began (by an outer raise's subscriber): gone for this one.
      if (slot.removed && slot.removedDuring < raise) continue;
      if (!slot.callback.Alive()) {
        if (!slot.removed) Remove(slot);
        continue;
      }
      // Copy: a callback may subscribe to this hook and grow the list.
      const Entry c = slot.callback;
      c(args...);
    }
    if (--raising_ == 0 && removed_) Compact();
  }

  void Clear() {
    if (raising_) {
      for (auto& e : entries_) {
        if (!e.removed) Remove(e);
      }
    } else {
      entries_.clear();
      removed_ = 0;
    }
  }
  // Subscriptions that a raise would call now (those of ended lives do not count).
  size_t Count() const {
    size_t live = 0;
    for (const auto& e : entries_) live += !e.removed && e.callback.Alive() ? 1 : 0;
    return live;
  }
  bool Empty() const { return Count() == 0; }
  bool Contains(const Entry& c) const {
    for (const auto& e : entries_) {
      if (!e.removed && e.callback == c && e.callback.Alive()) return true;
    }
    return false;
  }

 private:
  struct Slot {
    Entry callback;
    bool removed;
    uint64_t removedDuring;  // the latest raise begun when it was removed
  };
  void CopyFrom(const Hook& other) {
    if (raising_) {
      Clear();
    } else {
      entries_.clear();
      removed_ = 0;
    }
    for (const auto& e : other.entries_) {
      if (!e.removed && e.callback.Alive()) entries_.push_back({e.callback, false, 0});
    }
  }
  void Remove(Slot& slot) {
    slot.removed = true;
    slot.removedDuring = raises_;
    ++removed_;
  }
  void Compact() {
    std::erase_if(entries_, [](const Slot& s) { return s.removed; });
    removed_ = 0;
  }
  std::vector<Slot> entries_;
  size_t removed_ = 0;
  int raising_ = 0;
  uint64_t raises_ = 0;  // raises begun so far
};

}  // namespace engine
