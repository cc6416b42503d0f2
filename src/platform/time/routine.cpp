#include "platform/time/routine.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

// The first frame after the current one: frames are counted from 1 as they begin, so a wait
// begun before the first frame is over in frame 1.
uint64_t NextFrameNumber(const GameTime& time) {
  return time.FrameCount() + 1;
}

// The first physics step after the current point of the loop, counted from 0: inside step k
// it is k + 1, between steps it is the step about to run.
uint64_t NextStepNumber(const GameTime& time) {
  return time.PhysicsStepCount() + (time.InPhysicsStep() ? 1 : 0);
}

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  const GameTime& time = World::Current().Time();
  h.promise().wait = WaitKind::kSeconds;
  h.promise().wakeAt = time.Now() + seconds;
  h.promise().readyAt = NextFrameNumber(time);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::kFrame;
  h.promise().readyAt = NextFrameNumber(World::Current().Time());
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::kPhysicsStep;
  h.promise().readyAt = NextStepNumber(World::Current().Time());
}

RoutineRunner::~RoutineRunner() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineHandle RoutineRunner::Start(Behaviour& owner, Routine routine) {
  const GameObject& object = owner.Object();
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return {};  // `routine` dies unrun
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const uint64_t id = nextId_++;
  entries_.push_back({id, Ref<Behaviour>(&owner), h});
  // The routine runs at once up to its first wait, as a plain call would.
  Resume(entries_.back());
  return RoutineHandle(id);
}

RoutineRunner::Entry* RoutineRunner::Find(uint64_t id) {
  for (Entry& e : entries_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

void RoutineRunner::Resume(Entry& e) {
  const uint64_t id = e.id;
  Routine::Handle h = e.handle;
  h.promise().wait = WaitKind::kNone;
  e.running = true;
  ++depth_;
  h.resume();  // may start or stop routines, moving `e`
  --depth_;
  Entry* x = Find(id);
  if (!x) return;
  x->running = false;
  if (x->stopped || h.done()) {
    h.destroy();
    x->handle = {};
    if (depth_ == 0) Compact();
  }
}

void RoutineRunner::Stop(const RoutineHandle& routine) {
  Entry* e = Find(routine.Id());
  if (!e || !e->handle) return;
  if (e->running) {
    // Its frame is on the stack (it stopped itself, or a routine it started stopped it): it
    // is destroyed when it suspends.
    e->stopped = true;
  } else {
    e->handle.destroy();
    e->handle = {};
  }
}

void RoutineRunner::StopAll(const Behaviour& owner) {
  for (Entry& e : entries_) {
    if (e.handle && e.owner.Raw() == &owner) Stop(RoutineHandle(e.id));
  }
}

bool RoutineRunner::IsRunning(const RoutineHandle& routine) const {
  for (const Entry& e : entries_) {
    if (e.id == routine.Id()) return Live(e);
  }
  return false;
}

size_t RoutineRunner::Count() const {
  return std::count_if(entries_.begin(), entries_.end(), Live);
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
    if (!e.handle || e.running) continue;
    const Behaviour* owner = e.owner.Get();
    if (e.stopped || !owner || owner->Object().IsDestroying()) {
      e.handle.destroy();
      e.handle = {};
      continue;
    }
    if (ready(e.handle.promise())) Resume(entries_[i]);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineRunner::ResumePhysicsStep(uint64_t step) {
  ResumeReady([step](const Routine::promise_type& p) {
    return p.wait == WaitKind::kPhysicsStep && step >= p.readyAt;
  });
}

void RoutineRunner::ResumeFrame(double nowTime, uint64_t frame) {
  ResumeReady([nowTime, frame](const Routine::promise_type& p) {
    if (frame < p.readyAt) return false;
    return p.wait == WaitKind::kFrame ||
           (p.wait == WaitKind::kSeconds && p.wakeAt <= nowTime + kTimeSlack);
  });
}

}  // namespace engine
