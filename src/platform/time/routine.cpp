#include "platform/time/routine.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::kSeconds;
  h.promise().wakeAt = World::Current().Time().Now() + seconds;
}

RoutineRunner::~RoutineRunner() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineHandle RoutineRunner::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const uint64_t id = nextId_++;
  entries_.push_back({id, Ref<Behaviour>(&owner), h});
  // The routine runs at once up to its first wait, as a plain call would.
  Resume(entries_.back());
  return RoutineHandle(id);
}

void RoutineRunner::Resume(Entry& e) {
  const uint64_t id = e.id;
  Routine::Handle h = e.handle;
  h.promise().wait = WaitKind::kNone;
  const uint64_t outer = running_;
  running_ = id;
  ++depth_;
  h.resume();  // may start or stop routines, invalidating `e`
  --depth_;
  running_ = outer;
  bool finished = false;
  for (Entry& x : entries_) {
    if (x.id == id && x.handle) {
      if (x.handle.done()) {
        x.handle.destroy();
        x.handle = {};
        finished = true;
      }
      break;
    }
  }
  if (finished && depth_ == 0) Compact();
}

void RoutineRunner::Stop(const RoutineHandle& routine) {
  for (Entry& e : entries_) {
    if (e.id == routine.Id() && e.handle) {
      // A routine that stops itself is destroyed once it has suspended.
      if (e.id == running_) {
        e.owner = nullptr;
      } else {
        e.handle.destroy();
        e.handle = {};
      }
    }
  }
}

void RoutineRunner::StopAll(const Behaviour& owner) {
  for (Entry& e : entries_) {
    if (e.handle && e.owner.Raw() == &owner) Stop(RoutineHandle(e.id));
  }
}

bool RoutineRunner::IsRunning(const RoutineHandle& routine) const {
  for (const Entry& e : entries_) {
    if (e.id == routine.Id()) return e.handle && e.owner.Get();
  }
  return false;
}

size_t RoutineRunner::Count() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.handle && e.owner.Get(); });
}

void RoutineRunner::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

template <class Ready>
void RoutineRunner::ResumeReady(Ready ready) {
  // Routines started during this pass wait for the next one.
  const size_t count = entries_.size();
  ++depth_;
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.handle) continue;
    if (!e.owner.Get()) {
      e.handle.destroy();
      e.handle = {};
      continue;
    }
    if (ready(e.handle.promise())) Resume(entries_[i]);
  }
  --depth_;
  Compact();
}

void RoutineRunner::ResumePhysicsStep() {
  ResumeReady([](const Routine::promise_type& p) { return p.wait == WaitKind::kPhysicsStep; });
}

void RoutineRunner::ResumeFrame(double nowTime) {
  ResumeReady([nowTime](const Routine::promise_type& p) {
    return p.wait == WaitKind::kFrame ||
           (p.wait == WaitKind::kSeconds && p.wakeAt <= nowTime + kTimeSlack);
  });
}

}  // namespace engine
