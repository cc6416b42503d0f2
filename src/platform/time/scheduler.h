#pragma once
// Delayed and repeating calls of named behaviour operations, in scaled game time.
//
// Ordering contract: calls that fall due within one frame run once per due time, in due-time
// order, ties broken by scheduling order, so results do not depend on the frame rate. A
// repeating call keeps its place among ties for every repetition. A call scheduled from inside
// a running call is timed from that call's due time, not from the frame's, so a call that
// schedules itself again keeps its rhythm in long frames as a repeating call does; one that
// falls due no later than the call that scheduled it waits for the next frame. Calls of objects
// that were destroyed, are being destroyed or have been renewed (World::Renew) are dropped.

#include <cstdint>
#include <vector>

#include "platform/scene/handle.h"

namespace engine {

class Behaviour;
struct Operation;

class Scheduler {
 public:
  void Schedule(Behaviour& target, const Operation& op, double due, float period);
  // The time delays are counted from: the due time of the running call while one runs, else
  // `now`.
  double CallTime(double now) const { return running_ ? runningDue_ : now; }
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
    uint64_t firstPass = 0;  // the RunDue pass it may run in first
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
  std::vector<Due> deferred_;  // due in this pass but waiting for the next one
  uint64_t nextOrder_ = 0;
  size_t pending_ = 0;
  uint64_t pass_ = 0;
  bool running_ = false;
  double runningDue_ = 0.0;
};

}  // namespace engine
