#pragma once
// Waiting routines as C++20 coroutines. A behaviour starts one with StartRoutine; inside it
// `co_await WaitSeconds{1.5f}`, `co_await NextFrame{}` or `co_await NextPhysicsStep{}`.
//
// Contract: a routine runs at once up to its first wait; a routine started on an inactive
// object does not start at all. Every wait lasts at least until the next frame (NextFrame,
// WaitSeconds) or the next physics step (NextPhysicsStep), whatever point of the loop it was
// awaited in: WaitSeconds{0} in Update resumes in the next frame's routine pass, NextPhysicsStep
// in FixedUpdate in the next step. A routine ends when it returns, when it is stopped, or when
// its object is deactivated, destroyed or renewed; stopping destroys its frame, so its locals'
// destructors run — a routine stopped while it is running (by itself, or by a routine it
// started) is destroyed once it has suspended.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/util/block_pool.h"

namespace engine {

class Behaviour;

enum class WaitKind : uint8_t { kNone, kSeconds, kFrame, kPhysicsStep };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::kNone;
    double wakeAt = 0.0;   // scaled game time, for kSeconds
    uint64_t readyAt = 0;  // first frame (kFrame, kSeconds) or physics step that may resume it

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // Frames are recycled: routines start and end all through play.
    static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
    static void operator delete(void* frame) noexcept { block_pool::Free(frame); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine; stays valid (and harmless) after the routine ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  uint64_t id_ = 0;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

class RoutineRunner {
 public:
  // Room for the routines a fight keeps going at once, so that the first ones started in
  // play allocate nothing.
  RoutineRunner() { entries_.reserve(64); }
  ~RoutineRunner();
  // An empty handle, and the routine never runs, when the owner's object is inactive.
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(const RoutineHandle& routine);
  void StopAll(const Behaviour& owner);
  bool IsRunning(const RoutineHandle& routine) const;
  // Resumes the routines waiting for this point of the loop: physics step number `step`
  // (counted from 0), frame number `frame` at scaled time `now`.
  void ResumePhysicsStep(uint64_t step);
  void ResumeFrame(double now, uint64_t frame);
  size_t Count() const;

 private:
  struct Entry {
    uint64_t id;
    Ref<Behaviour> owner;
    Routine::Handle handle;
    bool running = false;  // its frame is executing (possibly with routines it started on top)
    bool stopped = false;  // stopped while running: destroyed once it suspends
  };
  void Resume(Entry& e);
  Entry* Find(uint64_t id);
  static bool Live(const Entry& e) { return e.handle && !e.stopped && e.owner.Get(); }
  template <class Ready>
  void ResumeReady(Ready ready);
  void Compact();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
