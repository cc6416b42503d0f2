#pragma once
// What a pointer callback (Behaviour::OnPointerDown / Drag / Up / Exit) is told.

#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};          // movement since the pointer's previous event
  glm::vec2 pressPosition{0.0f};  // where this press began
  int pointerId = 0;              // 0 = the mouse or the first finger
  int button = 0;                 // 0 primary, 1 secondary, 2 middle
};

}  // namespace engine
