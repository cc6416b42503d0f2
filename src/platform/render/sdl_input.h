#pragma once
// Turns SDL events into the game's input: the mouse stands in for the touch pointer (press,
// drag, release) and the keys Q W E R F, Escape and F3 are reported by name. Losing focus
// releases whatever is held, so no button stays stuck down.

#include <SDL2/SDL_events.h>

#include <glm/glm.hpp>

namespace engine {

enum class InputKey { kQ, kW, kE, kR, kF, kEscape, kF3 };
inline constexpr int kInputKeyCount = 7;

// Receives the translated input (the game's input system implements it).
class InputSink {
 public:
  virtual ~InputSink() = default;
  // Screen pixels, top-left origin.
  virtual void PointerDown(const glm::vec2& position) = 0;
  virtual void PointerDrag(const glm::vec2& position) = 0;
  virtual void PointerUp(const glm::vec2& position) = 0;
  virtual void KeyDown(InputKey key) = 0;
  virtual void KeyUp(InputKey key) = 0;
};

class SdlInput {
 public:
  // `sink` may be null (events are only tracked). Not owned.
  explicit SdlInput(InputSink* sink = nullptr) : sink_(sink) {}
  void SetSink(InputSink* sink) { sink_ = sink; }

  // Handles one event; returns true when it asks the program to quit (window closed).
  bool Handle(const SDL_Event& event);
  // Releases the pointer and every held key through the sink.
  void ReleaseAll();

  bool PointerHeld() const { return pointerDown_; }
  bool KeyHeld(InputKey key) const { return keys_[static_cast<int>(key)]; }
  // Key presses since the last call (F3 toggles the overlay, Escape may quit).
  bool TakePressed(InputKey key);

 private:
  InputSink* sink_;
  bool pointerDown_ = false;
  glm::vec2 pointer_{0.0f};
  bool keys_[kInputKeyCount] = {};
  bool pressed_[kInputKeyCount] = {};
};

}  // namespace engine
