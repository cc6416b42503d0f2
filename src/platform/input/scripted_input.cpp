/*
 * Plays a timed list of events as an input source. The builder methods fill in an event and pass
 * it to Add, which keeps the undelivered part sorted by time; Poll hands events out from a cursor
 * that only moves forward.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>

#include "platform/time/game_time.h"

namespace engine {

ScriptedInput& ScriptedInput::Add(double time, const InputEvent& event) {
  // Keep delivered events in place; insert after every event of the same or earlier time.
  auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                             time, [](double t, const Timed& e) { return t < e.time; });
  // Events with equal times keep the order they were added in. One added with a time already past
  // goes in at or after the cursor, so the next Poll still delivers it.
  events_.insert(at, {time, event});
  return *this;
}

ScriptedInput& ScriptedInput::Press(double time, glm::vec2 position, int pointerId, int button) {
  InputEvent e;
  e.type = InputEvent::Type::kPointerDown;
  e.pointerId = pointerId;
  e.button = button;
  e.position = position;
  return Add(time, e);
}

ScriptedInput& ScriptedInput::MoveTo(double time, glm::vec2 position, int pointerId) {
  InputEvent e;
  e.type = InputEvent::Type::kPointerMove;
  e.pointerId = pointerId;
  e.position = position;
  return Add(time, e);
}

ScriptedInput& ScriptedInput::Release(double time, glm::vec2 position, int pointerId, int button) {
  InputEvent e;
  e.type = InputEvent::Type::kPointerUp;
  e.pointerId = pointerId;
  e.button = button;
  e.position = position;
  return Add(time, e);
}

ScriptedInput& ScriptedInput::Drag(double start, double end, glm::vec2 from, glm::vec2 to,
                                   int steps, int pointerId) {
  // At least one step, which also avoids dividing by zero below.
  steps = std::max(steps, 1);
  // Starts at 1, so no move is made at `from`. Four steps from time 1 to 2 give moves at 1.25,
  // 1.5, 1.75 and 2, the last at `to`. The press and release are left to the caller.
  for (int i = 1; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    MoveTo(start + (end - start) * f, from + (to - from) * static_cast<float>(f), pointerId);
  }
  return *this;
}

ScriptedInput& ScriptedInput::KeyDown(double time, Key key) {
  InputEvent e;
  e.type = InputEvent::Type::kKeyDown;
  e.key = key;
  return Add(time, e);
}

ScriptedInput& ScriptedInput::KeyUp(double time, Key key) {
  InputEvent e;
  e.type = InputEvent::Type::kKeyUp;
  e.key = key;
  return Add(time, e);
}

ScriptedInput& ScriptedInput::LoseFocus(double time) {
  InputEvent e;
  e.type = InputEvent::Type::kFocusLost;
  return Add(time, e);
}

void ScriptedInput::Poll(double now, std::vector<InputEvent>& out) {
  // Stops at the first event that isn't due, which is enough because the list is sorted.
  while (next_ < events_.size() && events_[next_].time <= now + kTimeSlack) {
    out.push_back(events_[next_++].event);
  }
}

}  // namespace engine
