#include "platform/time/scheduler.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/time/game_time.h"

namespace engine {

void Scheduler::Schedule(Behaviour& target, const Operation& op, double due, float period) {
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
    // Every slot may come free at once: room for all of them now, so that running and
    // cancelling calls never allocates.
    freeSlots_.reserve(entries_.capacity());
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Entry& e = entries_[slot];
  e.target = Ref<Behaviour>(&target);
  e.op = &op;
  e.due = due;
  e.period = period < 0.0f ? -1.0f : std::max(period, kMinPeriod);
  e.order = nextOrder_++;
  // Scheduled by a running call for its own due time or earlier: the next frame, so a call
  // that keeps scheduling itself without delay cannot hold the frame.
  e.firstPass = running_ && due <= runningDue_ + kTimeSlack ? pass_ + 1 : 0;
  e.live = true;
  heap_.push_back({e.due, e.order, slot});
  std::push_heap(heap_.begin(), heap_.end(), Later);
  if (deferred_.capacity() < heap_.capacity()) deferred_.reserve(heap_.capacity());
  ++pending_;
}

void Scheduler::Release(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.live) --pending_;
  e.live = false;
  e.target = nullptr;
}

void Scheduler::Cancel(const Behaviour& target) {
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].live && entries_[i].target.Raw() == &target) Release(i);
  }
}

void Scheduler::Cancel(const Behaviour& target, const Operation& op) {
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.live && e.target.Raw() == &target && e.op == &op) Release(i);
  }
}

bool Scheduler::IsPending(const Behaviour& target, const Operation* op) const {
  for (const Entry& e : entries_) {
    if (e.live && e.target.Raw() == &target && (!op || e.op == op) && e.target.Get()) return true;
  }
  return false;
}

void Scheduler::RunDue(double now) {
  ++pass_;
  while (!heap_.empty() && heap_.front().due <= now + kTimeSlack) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    const Due top = heap_.back();
    heap_.pop_back();
    Entry& e = entries_[top.slot];
    // A cancelled slot may have been reused by a newer call with its own heap record.
    if (!e.live || e.order != top.order) {
      if (!e.live && e.order == top.order) freeSlots_.push_back(top.slot);
      continue;
    }
    Behaviour* target = e.target.Get();
    if (!target || target->Object().IsDestroying()) {
      Release(top.slot);
      freeSlots_.push_back(top.slot);
      continue;
    }
    if (e.firstPass > pass_) {
      deferred_.push_back(top);
      continue;
    }
    const Operation* op = e.op;
    if (e.period >= 0.0f) {
      e.due += e.period;
      heap_.push_back({e.due, e.order, top.slot});
      std::push_heap(heap_.begin(), heap_.end(), Later);
    } else {
      Release(top.slot);
      freeSlots_.push_back(top.slot);
    }
    running_ = true;
    runningDue_ = top.due;
    op->fn(*target, {});
    running_ = false;
  }
  for (const Due& d : deferred_) {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  deferred_.clear();
}

}  // namespace engine
