/*
 * Answers geometric queries on a volume by switching on its kind and handing over to a helper for
 * that shape. Spheres and capsules are treated alike as a segment with a radius, a sphere's
 * segment being one point, so overlap between round volumes is a distance between segments.
 * Points, rays and segments meet a box in its own frame, while two boxes go through a
 * separating-axis test. The helpers keep no state, rely on unit axes and rotations, and the ray
 * helpers also on a unit direction, with a negative distance meaning no entry.
 */
#include "platform/physics/volume_shape.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// The dot product is a distance along the axis only because the axis has unit length. With
// halfSegment 2, a point 5 units along the axis is clamped to 2, the centre of that end cap.
// halfSegment must not be negative, since std::clamp needs ordered limits.
glm::vec3 ClosestOnSegment(const VolumeShape& s, const glm::vec3& p) {
  const float t = std::clamp(glm::dot(p - s.center, s.axis), -s.halfSegment, s.halfSegment);
  return s.center + s.axis * t;
}

glm::vec3 ClosestOnSphere(const glm::vec3& c, float r, const glm::vec3& p) {
  const glm::vec3 d = p - c;
  const float len2 = glm::dot(d, d);
  // A point at the centre also leaves here, so the division below never sees a zero length.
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
  // With a unit direction the hit distances solve t*t + 2*b*t + cc = 0, and this is the smaller
  // root. For radius 1 at the origin and a ray from x = -3 along +x, b is -3, cc is 8 and disc is
  // 1, giving 3 - 1 = 2.
  return -b - std::sqrt(disc);
}

// Intersects the ray with the three pairs of face planes in the box's frame and keeps the stretch
// of t common to them all. Rotation preserves length, so t is still a world distance.
float RayBox(const VolumeShape& s, const glm::vec3& o, const glm::vec3& dir) {
  const glm::quat inv = glm::inverse(s.rotation);
  const glm::vec3 lo = inv * (o - s.center);
  const glm::vec3 ld = inv * dir;
  // Starting at zero rejects a box behind the origin: its tMax turns negative and falls below
  // tMin.
  float tMin = 0.0f;
  float tMax = INFINITY;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float h = s.halfExtents[i];
    if (std::abs(lo[i]) > h) inside = false;
    // A ray parallel to this pair of faces never crosses them, so it misses if it starts outside
    // them; otherwise this axis sets no limit. Dividing by the tiny component would be
    // meaningless.
    if (std::abs(ld[i]) < 1e-12f) {
      if (std::abs(lo[i]) > h) return -1.0f;
      continue;
    }
    float t0 = (-h - lo[i]) / ld[i];
    float t1 = (h - lo[i]) / ld[i];
    // A ray running towards the negative side meets the +h face first.
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return -1.0f;
  }
  // With half extents 1, a ray from x = -3 along +x gets t0 = 2 and t1 = 4 and enters at 2. An
  // origin on the surface counts as inside.
  return inside ? -1.0f : tMin;
}

// Takes the nearest entry among the two cap spheres and the cylinder side between them.
float RayCapsule(const VolumeShape& s, const glm::vec3& o, const glm::vec3& dir) {
  const glm::vec3 a = s.center - s.axis * s.halfSegment;
  const glm::vec3 b = s.center + s.axis * s.halfSegment;
  // This must come first: a start inside the cylinder but outside both cap spheres would otherwise
  // report the entry into a cap as a hit.
  if (glm::distance(ClosestOnSegment(s, o), o) <= s.radius) return -1.0f;  // inside
  float best = -1.0f;
  const auto keep = [&best](float t) {
    if (t >= 0.0f && (best < 0.0f || t < best)) best = t;
  };
  keep(RaySphere(a, s.radius, o, dir));
  keep(RaySphere(b, s.radius, o, dir));
  // The cylinder between the caps: solve |(o + t d - a) x axis| = r for the entry root.
  const glm::vec3 m = o - a;
  // Dropping the parts along the axis leaves a ray against a circle. The shortened direction is no
  // longer a unit vector, which is why the root is divided by qa and t still measures distance
  // along the full ray.
  const glm::vec3 dPerp = dir - s.axis * glm::dot(dir, s.axis);
  const glm::vec3 mPerp = m - s.axis * glm::dot(m, s.axis);
  const float qa = glm::dot(dPerp, dPerp);
  // A ray almost parallel to the axis can enter only through a cap.
  if (qa > 1e-12f) {
    const float qb = glm::dot(mPerp, dPerp);
    const float qc = glm::dot(mPerp, mPerp) - s.radius * s.radius;
    const float disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      const float t = (-qb - std::sqrt(disc)) / qa;
      const float along = glm::dot(m + dir * t, s.axis);
      // The formula describes an endless cylinder, so a hit counts only between the cap centres;
      // with halfSegment 1.5, that is from 0 to 3 measured from a.
      if (along >= 0.0f && along <= 2.0f * s.halfSegment) keep(t);
    }
  }
  return best;
}

// The ends of a sphere's or capsule's inner segment (one point for a sphere).
void SegmentOf(const VolumeShape& s, glm::vec3& p, glm::vec3& q) {
  // A sphere's halfSegment and axis are ignored, whatever they hold.
  const glm::vec3 half = s.kind == VolumeKind::kCapsule ? s.axis * s.halfSegment : glm::vec3(0.0f);
  p = s.center - half;
  q = s.center + half;
}

// Squared distance between the segments p1-q1 and p2-q2 (either may be a single point).
float SegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                       const glm::vec3& q2) {
  constexpr float kTiny = 1e-12f;
  const glm::vec3 d1 = q1 - p1;
  const glm::vec3 d2 = q2 - p2;
  const glm::vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  // Segments with no length are settled separately, because a and e are divisors further down.
  if (a <= kTiny && e <= kTiny) return glm::dot(r, r);
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments: any s works; start from p1 and let the clamps below settle t.
      if (denom > 1e-7f * a * e) s = std::clamp((b * f - c * e) / denom, 0.0f, 1.0f);
      // Takes the best t for the chosen s. If it falls off the second segment, t is pinned to that
      // end and s is solved again for it. For (0,0,0)-(4,0,0) and (6,1,0)-(6,5,0), s clamps from
      // 1.5 to 1 and t is -0.25, so t becomes 0, s stays 1 and the result is 4 + 1 = 5.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(gap, gap);
}

// Squared distance from the segment p-q to the box. The distance from a point moving along the
// segment to the box is convex and, between the parameters where the point crosses one of the
// box's face planes, a quadratic: its minimum lies at one of those crossings, an end, or the
// vertex of one of the quadratic pieces.
float SegmentBoxDistance2(const VolumeShape& box, const glm::vec3& p, const glm::vec3& q) {
  // For a unit quaternion the conjugate is the inverse. From here the moving point is a + d * t in
  // the box's frame, with t from 0 to 1.
  const glm::quat inv = glm::conjugate(box.rotation);
  const glm::vec3 a = inv * (p - box.center);
  const glm::vec3 d = inv * (q - p);
  const glm::vec3& h = box.halfExtents;
  const auto distance2 = [&](float t) {
    const glm::vec3 outside = glm::max(glm::abs(a + d * t) - h, glm::vec3(0.0f));
    return glm::dot(outside, outside);
  };
  // The ends and up to six crossings, in order.
  float cuts[8] = {0.0f};
  int count = 1;
  for (int i = 0; i < 3; ++i) {
    // Without movement along this axis there is no crossing, and the division would be by zero.
    if (d[i] == 0.0f) continue;
    for (const float face : {-h[i], h[i]}) {
      const float t = (face - a[i]) / d[i];
      if (!(t > 0.0f && t < 1.0f)) continue;
      int k = count++;
      // Inserts t in ascending order. The loop needs no bounds check because cuts[0] is 0 and t is
      // greater than 0.
      for (; cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
      cuts[k] = t;
    }
  }
  cuts[count++] = 1.0f;
  float best = distance2(0.0f);
  for (int k = 0; k + 1 < count && best > 0.0f; ++k) {
    best = std::min(best, distance2(cuts[k + 1]));
    // Within the piece each axis lies wholly below, inside or above the box's slab.
    const float mid = 0.5f * (cuts[k] + cuts[k + 1]);
    float num = 0.0f;
    float den = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float x = a[i] + d[i] * mid;
      if (x > h[i]) {
        num += d[i] * (h[i] - a[i]);
        den += d[i] * d[i];
      } else if (x < -h[i]) {
        num += d[i] * (-h[i] - a[i]);
        den += d[i] * d[i];
      }
    }
    // num / den is where the derivative of the summed squares is zero; the clamp keeps it in the
    // piece where that sum applies. With half extents 1, a = (1,3,0) and d = (2,-2,0), num is 4
    // and den 8, so t is 0.5: the point (2,2,0), at squared distance 2 against 4 at both ends.
    if (den > 0.0f) best = std::min(best, distance2(std::clamp(num / den, cuts[k], cuts[k + 1])));
  }
  return best;
}

// Separating-axis test of two oriented boxes: the three face normals of each and the nine
// cross products of their edges.
bool BoxesOverlap(const VolumeShape& A, const VolumeShape& B) {
  // Parallel edges give near-zero cross products; the slack keeps them from separating.
  constexpr float kSlack = 1e-6f;
  const glm::mat3 ra = glm::mat3_cast(A.rotation);
  const glm::mat3 rb = glm::mat3_cast(B.rotation);
  const glm::vec3& a = A.halfExtents;
  const glm::vec3& b = B.halfExtents;
  float r[3][3];
  float ar[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The matrix columns are the boxes' axes, so r[i][j] is the cosine between A's axis i and
      // B's axis j. Together with t, the centre offset along A's axes, it lets each test below run
      // without building the tested axis.
      r[i][j] = glm::dot(ra[i], rb[j]);
      ar[i][j] = std::abs(r[i][j]) + kSlack;
    }
  }
  const glm::vec3 between = B.center - A.center;
  const float t[3] = {glm::dot(between, ra[0]), glm::dot(between, ra[1]), glm::dot(between, ra[2])};
  for (int i = 0; i < 3; ++i) {
    // The boxes are apart on an axis when the centre offset exceeds the sum of both half widths
    // projected onto it. One such axis proves a gap.
    const float reach = a[i] + b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2];
    if (std::abs(t[i]) > reach) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float reach = a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j] + b[j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > reach) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // On the cross product of A's axis i and B's axis j, those two axes themselves project to
      // nothing, leaving two terms per box. The product is not normalised, which is harmless
      // because both sides of the comparison scale alike.
      const float reachA = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
      const float reachB = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return false;
    }
  }
  return true;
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
      // Returning p itself, not a copy rotated there and back, makes the distance exactly zero for
      // inside points.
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
  // A miss is already negative and passes through unchanged.
  return t > maxDistance ? -1.0f : t;
}

float LowestY(const VolumeShape& s) {
  switch (s.kind) {
    case VolumeKind::kSphere:
      return s.center.y - s.radius;
    case VolumeKind::kCapsule:
      // The absolute value picks the lower end whichever way the axis points. With centre y 3, a
      // vertical axis, halfSegment 1 and radius 0.5, the result is 1.5.
      return s.center.y - std::abs(s.axis.y) * s.halfSegment - s.radius;
    case VolumeKind::kBox: {
      const glm::vec3 axes[3] = {s.rotation * glm::vec3(1, 0, 0), s.rotation * glm::vec3(0, 1, 0),
                                 s.rotation * glm::vec3(0, 0, 1)};
      float reach = 0.0f;
      // Adds up how far each half edge reaches vertically, which leads to the lowest corner. A box
      // of half extents 1 turned 45 degrees about z reaches about 1.414 down.
      for (int i = 0; i < 3; ++i) reach += std::abs(axes[i].y) * s.halfExtents[i];
      return s.center.y - reach;
    }
  }
  return s.center.y;
}

// A tenth of the thinnest half extent, capped: 0.2 gives 0.02, and 0.4 or more gives 0.04. The box
// shrunk by it therefore keeps nine tenths or more of each half extent.
float BoxEdgeRadius(const glm::vec3& halfExtents) {
  return std::min(kMaxBoxEdgeRadius,
                  0.1f * std::min({halfExtents.x, halfExtents.y, halfExtents.z}));
}

void Bounds(const VolumeShape& s, glm::vec3& lo, glm::vec3& hi) {
  glm::vec3 reach(s.radius);
  if (s.kind == VolumeKind::kCapsule) {
    reach += glm::abs(s.axis) * s.halfSegment;
  } else if (s.kind == VolumeKind::kBox) {
    const glm::mat3 axes = glm::mat3_cast(s.rotation);
    // Replaces the starting reach, so a box's radius has no effect here.
    reach = glm::abs(axes[0]) * s.halfExtents.x + glm::abs(axes[1]) * s.halfExtents.y +
            glm::abs(axes[2]) * s.halfExtents.z;
  }
  lo = s.center - reach;
  hi = s.center + reach;
}

bool Overlaps(const VolumeShape& a, const VolumeShape& b) {
  const bool boxA = a.kind == VolumeKind::kBox;
  const bool boxB = b.kind == VolumeKind::kBox;
  if (boxA && boxB) return BoxesOverlap(a, b);
  glm::vec3 p, q;
  if (boxA || boxB) {
    const VolumeShape& round = boxA ? b : a;
    VolumeShape box = boxA ? a : b;
    const float edge = BoxEdgeRadius(box.halfExtents);
    // Shrinking the box and adding the same amount to the reach leaves the flat faces where they
    // were and rounds only edges and corners. A half extent of 1 becomes 0.96 plus 0.04. The box
    // is a copy, so the caller's shape stays sharp.
    box.halfExtents -= glm::vec3(edge);
    SegmentOf(round, p, q);
    const float reach = round.radius + edge;
    return SegmentBoxDistance2(box, p, q) <= reach * reach;
  }
  glm::vec3 p2, q2;
  SegmentOf(a, p, q);
  SegmentOf(b, p2, q2);
  const float reach = a.radius + b.radius;
  // Comparing squares avoids a square root, and the equality makes touching count.
  return SegmentDistance2(p, q, p2, q2) <= reach * reach;
}

}  // namespace engine
