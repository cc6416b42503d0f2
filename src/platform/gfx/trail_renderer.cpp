/*
 * Keeps a trail's points in order of age: each sample drops expired points from the front, then
 * moves the newest point or adds one behind it. Being enabled or disabled empties the trail and
 * joins or leaves the registry.
 */
#include "platform/gfx/trail_renderer.h"

#include <algorithm>

#include "platform/gfx/render_registry.h"

namespace engine {

void TrailRenderer::Sample(const glm::vec3& position, double now) {
  if (points_.capacity() == 0) points_.reserve(static_cast<size_t>(std::max(maxPoints, 2)));
  // Points older than the trail's time go, oldest first.
  size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].time > time) ++expired;
  if (expired > 0) points_.erase(points_.begin(), points_.begin() + static_cast<long>(expired));
  const float minSq = minDistance * minDistance;
  // Distance is measured from the last fixed point, not from the head. With minDistance 0.1 and
  // points at x 0 and 0.06, a sample at 0.09 moves the head; one at 0.12 is added.
  if (points_.size() >= 2) {
    const Point& previous = points_[points_.size() - 2];
    const glm::vec3 d = position - previous.position;
    if (glm::dot(d, d) < minSq) {
      points_.back() = {position, now};  // the head follows until it is far enough to keep
      return;
    }
  }
  // When full, the oldest point makes room.
  if (static_cast<int>(points_.size()) >= std::max(maxPoints, 2)) points_.erase(points_.begin());
  points_.push_back({position, now});
}

void TrailRenderer::OnEnable() {
  points_.clear();
  RenderRegistry::Of(*this).Add(*this);
}

void TrailRenderer::OnDisable() {
  if (RenderRegistry* registry = RenderRegistry::Find(*this)) registry->Remove(*this);
  points_.clear();
}

}  // namespace engine
