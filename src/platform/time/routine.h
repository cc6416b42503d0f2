#pragma once
// Waiting routines as C++20 coroutines. A behaviour starts one with StartRoutine; inside it
// `co_await WaitSeconds{1.5f}`, `co_await NextFrame{}` or `co_await NextPhysicsStep{}`.
// A routine ends when it returns, when it is stopped, or when its object is deactivated or
// destroyed; stopping destroys its frame, so its locals' destructors run.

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
    double wakeAt = 0.0;  // scaled game time, for kSeconds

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
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::kFrame; }
  void await_resume() const noexcept {}
};
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::kPhysicsStep;
  }
  void await_resume() const noexcept {}
};

class RoutineRunner {
 public:
  // Room for the routines a fight keeps going at once, so that the first ones started in
  // play allocate nothing.
  RoutineRunner() { entries_.reserve(64); }
  ~RoutineRunner();
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(const RoutineHandle& routine);
  void StopAll(const Behaviour& owner);
  bool IsRunning(const RoutineHandle& routine) const;
  // Resumes the routines waiting for this point of the loop.
  void ResumePhysicsStep();
  void ResumeFrame(double now);
  size_t Count() const;

 private:
  struct Entry {
    uint64_t id;
    Ref<Behaviour> owner;
    Routine::Handle handle;
  };
  void Resume(Entry& e);
  template <class Ready>
  void ResumeReady(Ready ready);
  void Compact();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  uint64_t running_ = 0;
  int depth_ = 0;
};

}  // namespace engine
