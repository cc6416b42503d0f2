#pragma once
// What one camera sees: its matrices, the layers it draws and how it clears.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

// The view matrix of a camera node (local +x right, +y up, looking along local +z, as every
// scene object faces), for GL's eye space that looks along -z. Scale in the node is ignored.
glm::mat4 ViewFromCamera(const glm::vec3& position, const glm::quat& rotation);
// The camera node rotation that looks from `eye` at `target` with +y up.
glm::quat LookRotation(const glm::vec3& eye, const glm::vec3& target);

// A fixed three-quarter view looking down at `target` from behind and above, the stand-in when
// the scene has no camera.
RenderView FixedView(float aspect, const glm::vec3& target = glm::vec3(0.0f));

}  // namespace engine
