#pragma once
// The progress of one scene load: done at once for a synchronous load, on a later frame for an
// asynchronous one. A failed load is done and carries the message (an unknown build number, a
// broken scene section); the caller decides whether to report it.

#include <memory>
#include <string>

namespace engine {

class SceneLoad {
 public:
  // A load never asked for: done, not failed, build -1.
  SceneLoad() : state_(std::make_shared<State>()) { state_->done = true; }

  bool IsDone() const { return state_->done; }
  bool Failed() const { return !state_->error.empty(); }
  const std::string& Error() const { return state_->error; }
  int Build() const { return state_->build; }

 private:
  friend class SceneManager;
  struct State {
    int build = -1;
    bool done = false;
    std::string error;
  };
  explicit SceneLoad(int build) : state_(std::make_shared<State>()) { state_->build = build; }

  std::shared_ptr<State> state_;
};

}  // namespace engine
