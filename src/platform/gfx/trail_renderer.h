#pragma once
// A fading ribbon behind a moving object (projectiles). The window samples the object's world
// position once per frame and draws the ribbon facing the camera, additive; headless nothing
// is sampled. Reactivating the object starts a fresh trail.

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"

namespace engine {

class FieldReader;

class TrailRenderer : public Component {
 public:
  struct Point {
    glm::vec3 position;
    double time;  // game seconds when it was laid
  };

  // Seconds a point lives; widths in world units at the head and the tail; colours at the head
  // and the tail (alpha fades the ribbon out); the least distance between two points laid.
  float time = 0.3f;
  float startWidth = 0.25f;
  float endWidth = 0.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minDistance = 0.1f;
  int maxPoints = 32;
  // Takes the colours' red, green and blue from the start colour of the particle emitter on the
  // object (or below it) when it has one, so the trail follows a recoloured effect.
  bool emitterColor = false;

  // Lays a point at `position` when the head has moved far enough (else moves the head there)
  // and drops points older than `time`. The buffer is reserved once, on the first call.
  void Sample(const glm::vec3& position, double now);
  // Oldest first.
  const std::vector<Point>& Points() const { return points_; }

  void OnEnable() override;
  void OnDisable() override;

  // Data fields: time, startWidth, endWidth, startColor, endColor, minDistance, maxPoints,
  // emitterColor.
  void Read(const FieldReader& fields);

 private:
  friend class RenderRegistry;
  std::vector<Point> points_;
  int registrySlot_ = -1;
};

}  // namespace engine
