#pragma once
// Turns SDL events into the game's input events: the left mouse button stands in for the touch
// pointer (press, drag, release), keys map onto Key, and losing focus is reported so that Input
// releases whatever is held. Positions become screen pixels with the origin at the bottom-left.

#include <SDL2/SDL_events.h>

#include <memory>
#include <vector>

#include "platform/input/input_source.h"

namespace engine {

class SdlInput {
 public:
  SdlInput();

  // Translates one event for the game. Returns true when it asks the program to quit.
  // `pixelScale` converts window coordinates to drawable pixels; `drawableHeight` flips y.
  bool Handle(const SDL_Event& event, float pixelScale, int drawableHeight);
  // Key presses seen since the last call (the window itself reacts to F3 and Escape).
  bool TakePressed(Key key);
  // The source to give to Input; it hands over the translated events each frame.
  std::unique_ptr<InputSource> MakeSource();

  static Key KeyOf(SDL_Keycode code);

 private:
  using Queue = std::vector<InputEvent>;
  std::shared_ptr<Queue> queue_;
  bool pressed_[kKeyCount] = {};
};

}  // namespace engine
