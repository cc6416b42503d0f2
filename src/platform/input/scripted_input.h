#pragma once
// Input from a script: pointer presses, drags and releases and key presses and releases at
// given times, for headless tests and replays. Times are unscaled seconds since the world
// started (World::Time().UnscaledNow()), so scripts run on while play is paused; an event is
// delivered in the first frame that reaches its time. Events of equal time keep script order.

#include <vector>

#include "platform/input/input_source.h"

namespace engine {

class ScriptedInput : public InputSource {
 public:
  ScriptedInput& Press(double time, glm::vec2 position, int pointerId = 0, int button = 0);
  ScriptedInput& MoveTo(double time, glm::vec2 position, int pointerId = 0);
  ScriptedInput& Release(double time, glm::vec2 position, int pointerId = 0, int button = 0);
  // Moves the pointer from `from` to `to` in `steps` equal moves spread over [start, end].
  ScriptedInput& Drag(double start, double end, glm::vec2 from, glm::vec2 to, int steps,
                      int pointerId = 0);
  ScriptedInput& KeyDown(double time, Key key);
  ScriptedInput& KeyUp(double time, Key key);
  ScriptedInput& LoseFocus(double time);

  // Events not yet delivered.
  size_t Pending() const { return events_.size() - next_; }

  void Poll(double now, std::vector<InputEvent>& out) override;

 private:
  struct Timed {
    double time;
    InputEvent event;
  };
  ScriptedInput& Add(double time, const InputEvent& event);

  std::vector<Timed> events_;  // sorted by time, stable
  size_t next_ = 0;
};

}  // namespace engine
