#include "platform/physics/volume_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::vec3 ClosestOnSegment(const VolumeShape& s, const glm::vec3& p) {
  const float t = std::clamp(glm::dot(p - s.center, s.axis), -s.halfSegment, s.halfSegment);
  return s.center + s.axis * t;
}

glm::vec3 ClosestOnSphere(const glm::vec3& c, float r, const glm::vec3& p) {
  const glm::vec3 d = p - c;
  const float len2 = glm::dot(d, d);
  if (len2 <= r * r) return p;
  return c + d * (r / std::sqrt(len2));
}

// Entry distance of a ray into a sphere; negative when it misses or starts inside.
float RaySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& dir) {
  const glm::vec3 m = o - c;
  const float b = glm::dot(m, dir);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0.0f) return -1.0f;  // inside
  if (b > 0.0f) return -1.0f;    // outside and pointing away
  const float disc = b * b - cc;
  if (disc < 0.0f) return -1.0f;
  return -b - std::sqrt(disc);
}

float RayBox(const VolumeShape& s, const glm::vec3& o, const glm::vec3& dir) {
  const glm::quat inv = glm::inverse(s.rotation);
  const glm::vec3 lo = inv * (o - s.center);
  const glm::vec3 ld = inv * dir;
  float tMin = 0.0f;
  float tMax = INFINITY;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float h = s.halfExtents[i];
    if (std::abs(lo[i]) > h) inside = false;
    if (std::abs(ld[i]) < 1e-12f) {
      if (std::abs(lo[i]) > h) return -1.0f;
      continue;
    }
    float t0 = (-h - lo[i]) / ld[i];
    float t1 = (h - lo[i]) / ld[i];
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return -1.0f;
  }
  return inside ? -1.0f : tMin;
}

float RayCapsule(const VolumeShape& s, const glm::vec3& o, const glm::vec3& dir) {
  const glm::vec3 a = s.center - s.axis * s.halfSegment;
  const glm::vec3 b = s.center + s.axis * s.halfSegment;
  if (glm::distance(ClosestOnSegment(s, o), o) <= s.radius) return -1.0f;  // inside
  float best = -1.0f;
  const auto keep = [&best](float t) {
    if (t >= 0.0f && (best < 0.0f || t < best)) best = t;
  };
  keep(RaySphere(a, s.radius, o, dir));
  keep(RaySphere(b, s.radius, o, dir));
  // The cylinder between the caps: solve |(o + t d - a) x axis| = r for the entry root.
  const glm::vec3 m = o - a;
  const glm::vec3 dPerp = dir - s.axis * glm::dot(dir, s.axis);
  const glm::vec3 mPerp = m - s.axis * glm::dot(m, s.axis);
  const float qa = glm::dot(dPerp, dPerp);
  if (qa > 1e-12f) {
    const float qb = glm::dot(mPerp, dPerp);
    const float qc = glm::dot(mPerp, mPerp) - s.radius * s.radius;
    const float disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      const float t = (-qb - std::sqrt(disc)) / qa;
      const float along = glm::dot(m + dir * t, s.axis);
      if (along >= 0.0f && along <= 2.0f * s.halfSegment) keep(t);
    }
  }
  return best;
}

}  // namespace

glm::vec3 ClosestPointOn(const VolumeShape& s, const glm::vec3& p) {
  switch (s.kind) {
    case VolumeKind::kSphere:
      return ClosestOnSphere(s.center, s.radius, p);
    case VolumeKind::kCapsule:
      return ClosestOnSphere(ClosestOnSegment(s, p), s.radius, p);
    case VolumeKind::kBox: {
      const glm::vec3 local = glm::inverse(s.rotation) * (p - s.center);
      const glm::vec3 clamped = glm::clamp(local, -s.halfExtents, s.halfExtents);
      if (clamped == local) return p;
      return s.center + s.rotation * clamped;
    }
  }
  return p;
}

bool SphereTouches(const VolumeShape& s, const glm::vec3& centre, float radius) {
  const glm::vec3 d = ClosestPointOn(s, centre) - centre;
  return glm::dot(d, d) <= radius * radius;
}

float RayEntry(const VolumeShape& s, const glm::vec3& origin, const glm::vec3& dir,
               float maxDistance) {
  float t = -1.0f;
  switch (s.kind) {
    case VolumeKind::kSphere:
      t = RaySphere(s.center, s.radius, origin, dir);
      break;
    case VolumeKind::kCapsule:
      t = RayCapsule(s, origin, dir);
      break;
    case VolumeKind::kBox:
      t = RayBox(s, origin, dir);
      break;
  }
  return t > maxDistance ? -1.0f : t;
}

float LowestY(const VolumeShape& s) {
  switch (s.kind) {
    case VolumeKind::kSphere:
      return s.center.y - s.radius;
    case VolumeKind::kCapsule:
      return s.center.y - std::abs(s.axis.y) * s.halfSegment - s.radius;
    case VolumeKind::kBox: {
      const glm::vec3 axes[3] = {s.rotation * glm::vec3(1, 0, 0), s.rotation * glm::vec3(0, 1, 0),
                                 s.rotation * glm::vec3(0, 0, 1)};
      float reach = 0.0f;
      for (int i = 0; i < 3; ++i) reach += std::abs(axes[i].y) * s.halfExtents[i];
      return s.center.y - reach;
    }
  }
  return s.center.y;
}

}  // namespace engine
