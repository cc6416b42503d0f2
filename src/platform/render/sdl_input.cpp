/*
 * Translates SDL events into InputEvents and queues them until the game polls. Handle appends to a
 * vector that is shared with the sources from MakeSource, so a source remains usable even after
 * the SdlInput is destroyed. Separately, Handle latches key presses in pressed_, which TakePressed
 * reads and clears; the window can thus react to a key without removing it from the game's queue.
 */
#include "platform/render/sdl_input.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {
// Hands the events the window translated to Input, in arrival order.
class QueuedSource : public InputSource {
 public:
  explicit QueuedSource(std::shared_ptr<std::vector<InputEvent>> queue)
      : queue_(std::move(queue)) {}
  // Empties the shared queue, so with two sources from one SdlInput the first to poll gets the
  // events.
  void Poll(double, std::vector<InputEvent>& out) override {
    out.insert(out.end(), queue_->begin(), queue_->end());
    queue_->clear();
  }

 private:
  std::shared_ptr<std::vector<InputEvent>> queue_;
};
}  // namespace

SdlInput::SdlInput() : queue_(std::make_shared<Queue>()) {}

std::unique_ptr<InputSource> SdlInput::MakeSource() {
  return std::make_unique<QueuedSource>(queue_);
}

Key SdlInput::KeyOf(SDL_Keycode code) {
  // Letters, digits and function keys are mapped by offset, which relies on Key listing each group
  // in SDL's order: SDLK_c is SDLK_a + 2 and becomes kA + 2.
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::kA) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::kDigit0) + (code - SDLK_0));
  }
  if (code >= SDLK_F1 && code <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::kF1) + (code - SDLK_F1));
  }
  switch (code) {
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    case SDLK_ESCAPE:
      return Key::kEscape;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_RETURN:
      return Key::kReturn;
    case SDLK_TAB:
      return Key::kTab;
    case SDLK_BACKSPACE:
      return Key::kBackspace;
    case SDLK_LSHIFT:
      return Key::kLeftShift;
    case SDLK_LCTRL:
      return Key::kLeftControl;
    default:
      return Key::kNone;
  }
}

bool SdlInput::Handle(const SDL_Event& event, float pixelScale, int drawableHeight) {
  // Scales to pixels and flips y. With pixelScale 2 and drawableHeight 1440, window point (100,
  // 50) becomes (200, 1340).
  const auto screen = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * pixelScale,
                     static_cast<float>(drawableHeight) - static_cast<float>(y) * pixelScale);
  };
  InputEvent out;
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL synthesises from touches carry SDL_TOUCH_MOUSEID and are dropped, as
      // are the other buttons.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::kPointerDown
                                                   : InputEvent::Type::kPointerUp;
      out.position = screen(event.button.x, event.button.y);
      queue_->push_back(out);
      break;
    case SDL_MOUSEMOTION:
      // Moves are queued whether or not the button is held.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      out.type = InputEvent::Type::kPointerMove;
      out.position = screen(event.motion.x, event.motion.y);
      queue_->push_back(out);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyOf(event.key.keysym.sym);
      // Unmapped keys stop here, and so do auto-repeats, so holding a key gives a single kKeyDown.
      if (key == Key::kNone || event.key.repeat) break;
      out.type = event.type == SDL_KEYDOWN ? InputEvent::Type::kKeyDown : InputEvent::Type::kKeyUp;
      out.key = key;
      // The release does not clear the latch, so a tap that begins and ends between two
      // TakePressed calls is still noticed.
      if (event.type == SDL_KEYDOWN) pressed_[static_cast<int>(key)] = true;
      queue_->push_back(out);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.type = InputEvent::Type::kFocusLost;
        queue_->push_back(out);
      }
      break;
    default:
      break;
  }
  return false;
}

// Several presses since the last call count as one.
bool SdlInput::TakePressed(Key key) {
  bool& flag = pressed_[static_cast<int>(key)];
  const bool was = flag;
  flag = false;
  return was;
}

}  // namespace engine
