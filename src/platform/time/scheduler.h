#pragma once
// Delayed and repeating calls of named behaviour operations, in scaled game time.
//
// Ordering contract: calls that fall due within one frame run once per due time, in due-time
// order, ties broken by scheduling order, so results do not depend on the frame rate. A
// repeating call keeps its place among ties for every repetition.

#include <cstdint>
#include <vector>

#include "platform/scene/handle.h"

namespace engine {

class Behaviour;
struct Operation;

class Scheduler {
 public:
  void Schedule(Behaviour& target, const Operation& op, double due, float period);
  void Cancel(const Behaviour& target);
  void Cancel(const Behaviour& target, const Operation& op);
  bool IsPending(const Behaviour& target, const Operation* op) const;
  // Runs every call due at or before `now`, including calls they schedule that are also due.
  void RunDue(double now);
  size_t PendingCount() const { return pending_; }

  // Minimum repeat period; a shorter one would let one call starve the frame.
  static constexpr float kMinPeriod = 0.001f;

 private:
  struct Entry {
    Ref<Behaviour> target;
    const Operation* op = nullptr;
    double due = 0.0;
    float period = -1.0f;  // < 0: runs once
    uint64_t order = 0;
    bool live = false;
  };
  struct Due {
    double due;
    uint64_t order;
    uint32_t slot;
  };
  static bool Later(const Due& a, const Due& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
  void Release(uint32_t slot);

  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Due> heap_;
  uint64_t nextOrder_ = 0;
  size_t pending_ = 0;
};

}  // namespace engine
