#pragma once
// What one camera sees: its matrices, the layers it draws and how it clears.

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

struct RenderView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  // Bit n set: objects on layer n are drawn.
  uint32_t cullingMask = 0xFFFFFFFFu;
  bool clear = true;
  glm::vec4 clearColor{0.53f, 0.72f, 0.88f, 1.0f};  // sky
};

// A fixed three-quarter view looking down at `target` from behind and above, the stand-in when
// the scene has no camera.
RenderView FixedView(float aspect, const glm::vec3& target = glm::vec3(0.0f));

}  // namespace engine
