#pragma once
// Where input comes from: the window (SDL events) or a script (tests, replays). Input polls its
// source once per frame and applies the events in the order given.

#include <glm/glm.hpp>
#include <vector>

#include "platform/input/key.h"

namespace engine {

struct InputEvent {
  enum class Type {
    kPointerDown,  // pointerId, button, position
    kPointerMove,  // pointerId, position (a press in progress drags)
    kPointerUp,    // pointerId, button, position
    kKeyDown,      // key (repeats of a held key are ignored)
    kKeyUp,        // key
    kFocusLost     // the window lost focus: held keys and pointers are released
  };
  Type type = Type::kPointerMove;
  int pointerId = 0;
  int button = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  Key key = Key::kNone;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events that arrived up to `now` (unscaled seconds since the world started).
  virtual void Poll(double now, std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
