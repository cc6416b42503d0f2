/*
 * Builds camera matrices for GL from a position and a rotation; the fixed view chains the other
 * two functions, feeding its look rotation into the view matrix.
 */
#include "platform/render/render_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 ViewFromCamera(const glm::vec3& position, const glm::quat& rotation) {
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  // The inverse brings world points into camera space with +z ahead; the flip then moves them to
  // -z, which makes the determinant -1 and reverses triangle winding.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::quat LookRotation(const glm::vec3& eye, const glm::vec3& target) {
  const glm::vec3 forward = glm::normalize(target - eye);
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
  const glm::vec3 up = glm::cross(forward, right);
  return glm::quat_cast(glm::mat3(right, up, forward));
}

RenderView FixedView(float aspect, const glm::vec3& target) {
  RenderView view;
  view.eye = target + glm::vec3(0.0f, 14.0f, -11.0f);
  view.view = ViewFromCamera(view.eye, LookRotation(view.eye, target));
  view.projection = glm::perspective(glm::radians(45.0f), aspect, 0.1f, 200.0f);
  return view;
}

}  // namespace engine
