// The exact overlap test that decides trigger pairs: hand-made cases at the edges of each shape
// pair, and agreement with Bullet's contact narrowphase (which decided them before) on random
// shapes placed clear of touching.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>

#include "platform/physics/bullet_volume.h"
#include "platform/physics/volume_shape.h"

namespace engine {
namespace {

VolumeShape Sphere(const glm::vec3& c, float r) {
  VolumeShape s;
  s.kind = VolumeKind::kSphere;
  s.center = c;
  s.radius = r;
  return s;
}

VolumeShape Box(const glm::vec3& c, const glm::vec3& half, const glm::quat& q = {1, 0, 0, 0}) {
  VolumeShape s;
  s.kind = VolumeKind::kBox;
  s.center = c;
  s.halfExtents = half;
  s.rotation = q;
  return s;
}

// A capsule whose segment runs from c - axis * halfSegment to c + axis * halfSegment.
VolumeShape Capsule(const glm::vec3& c, const glm::vec3& axis, float halfSegment, float r) {
  VolumeShape s;
  s.kind = VolumeKind::kCapsule;
  s.center = c;
  s.radius = r;
  s.halfSegment = halfSegment;
  s.axis = glm::normalize(axis);
  s.rotation = glm::quat(glm::vec3(0, 1, 0), s.axis);  // turns the local y onto the axis
  return s;
}

glm::quat Turn(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

struct OverlapCase {
  const char* name;
  VolumeShape a, b;
  bool overlaps;
};

class OverlapCaseTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapCaseTest, DecidesBothWays) {
  EXPECT_EQ(Overlaps(GetParam().a, GetParam().b), GetParam().overlaps);
  EXPECT_EQ(Overlaps(GetParam().b, GetParam().a), GetParam().overlaps);
}

const glm::vec3 kHalf(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Edges, OverlapCaseTest,
    ::testing::Values(
        OverlapCase{"spheres_touching", Sphere({0, 0, 0}, 0.5f), Sphere({1, 0, 0}, 0.5f), true},
        OverlapCase{"spheres_apart", Sphere({0, 0, 0}, 0.5f), Sphere({1.01f, 0, 0}, 0.5f), false},
        OverlapCase{"point_inside_box", Sphere({0.2f, 0.1f, 0}, 0), Box({0, 0, 0}, kHalf), true},
        // A box's edges are rounded by 0.04 against round shapes: a ball at the corner's
        // diagonal misses it, the same ball as near the face touches.
        OverlapCase{"ball_at_box_corner", Sphere({0.55f, 0.55f, 0.55f}, 0.1f),
                    Box({0, 0, 0}, kHalf), false},
        OverlapCase{"ball_at_box_face", Sphere({0.58f, 0, 0}, 0.1f), Box({0, 0, 0}, kHalf), true},
        // Boxes against boxes are sharp: corner to corner.
        OverlapCase{"box_corners_meet", Box({0, 0, 0}, kHalf), Box({0.99f, 0.99f, 0.99f}, kHalf),
                    true},
        // Turned 45 degrees about y, the second box reaches 0.707 toward the first's face.
        OverlapCase{"turned_box_reaches", Box({0, 0, 0}, kHalf),
                    Box({1.2f, 0, 0}, kHalf, Turn(45, {0, 1, 0})), true},
        OverlapCase{"turned_box_short", Box({0, 0, 0}, kHalf),
                    Box({1.22f, 0, 0}, kHalf, Turn(45, {0, 1, 0})), false},
        // Two thin bars crossing at right angles, one above the other.
        OverlapCase{"bars_cross_apart", Box({0, 0, 0}, {2, 0.1f, 0.1f}, Turn(45, {0, 1, 0})),
                    Box({0, 0.21f, 0}, {2, 0.1f, 0.1f}, Turn(-45, {0, 1, 0})), false},
        OverlapCase{"bars_cross_touch", Box({0, 0, 0}, {2, 0.1f, 0.1f}, Turn(45, {0, 1, 0})),
                    Box({0, 0.19f, 0}, {2, 0.1f, 0.1f}, Turn(-45, {0, 1, 0})), true},
        OverlapCase{"capsules_parallel_apart", Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.3f),
                    Capsule({0.61f, 0.5f, 0}, {0, 1, 0}, 1, 0.3f), false},
        OverlapCase{"capsules_parallel_touch", Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.3f),
                    Capsule({0.59f, 0.5f, 0}, {0, 1, 0}, 1, 0.3f), true},
        OverlapCase{"capsules_skew", Capsule({0, 0, 0}, {1, 0, 0}, 2, 0.2f),
                    Capsule({1, 0.39f, 0}, {0, 0, 1}, 2, 0.2f), true},
        OverlapCase{"capsule_end_caps", Capsule({0, 0, 0}, {1, 0, 0}, 1, 0.2f),
                    Capsule({2.5f, 0, 0}, {1, 1, 0}, 0.5f, 0.2f), false},
        // A capsule lying diagonally past a box's edge: the segment's nearest point is in the
        // middle of the capsule, not at an end.
        OverlapCase{"capsule_past_box_edge", Box({0, 0, 0}, kHalf),
                    Capsule({0.75f, 0, 0.75f}, {1, 0, -1}, 2, 0.3f), false},
        OverlapCase{"capsule_on_box_edge", Box({0, 0, 0}, kHalf),
                    Capsule({0.68f, 0, 0.68f}, {1, 0, -1}, 2, 0.3f), true},
        OverlapCase{"capsule_through_box", Box({0, 0, 0}, kHalf, Turn(30, {1, 1, 0})),
                    Capsule({0, 0, 0}, {0, 0, 1}, 3, 0.01f), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The deepest contact Bullet's narrowphase finds between the two shapes (negative inside, with
// its own margins), or a large number when it finds none.
float BulletDistance(const VolumeShape& a, const VolumeShape& b) {
  // Bullet's allocator is the game's from the first volume on: set it before the bare objects
  // are made, so that they are freed as they were taken.
  static const bool routed = (RouteBulletAllocations(), true);
  (void)routed;
  static btDefaultCollisionConfiguration config;
  static btCollisionDispatcher dispatcher(&config);
  static btDbvtBroadphase broadphase;
  static btCollisionWorld world(&dispatcher, &broadphase, &config);
  BulletVolume va(a.kind, nullptr), vb(b.kind, nullptr);
  va.Apply(a);
  vb.Apply(b);
  const btCollisionObjectWrapper wa(nullptr, va.object.getCollisionShape(), &va.object,
                                    va.object.getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper wb(nullptr, vb.object.getCollisionShape(), &vb.object,
                                    vb.object.getWorldTransform(), -1, -1);
  btCollisionAlgorithm* algorithm =
      dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  btManifoldResult result(&wa, &wb);
  algorithm->processCollision(&wa, &wb, world.getDispatchInfo(), &result);
  btManifoldArray manifolds;
  algorithm->getAllContactManifolds(manifolds);
  float deepest = 1e9f;
  for (int m = 0; m < manifolds.size(); ++m) {
    for (int i = 0; i < manifolds[m]->getNumContacts(); ++i) {
      deepest = std::min(deepest, manifolds[m]->getContactPoint(i).getDistance());
    }
  }
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return deepest;
}

VolumeShape RandomShape(std::mt19937& rng, VolumeKind kind) {
  std::uniform_real_distribution<float> place(-1.2f, 1.2f), size(0.05f, 0.8f), unit(-1, 1);
  const glm::vec3 c(place(rng), place(rng), place(rng));
  const glm::quat q = glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng)));
  switch (kind) {
    case VolumeKind::kSphere:
      return Sphere(c, size(rng));
    case VolumeKind::kBox:
      return Box(c, {size(rng), size(rng), size(rng)}, q);
    case VolumeKind::kCapsule:
      return Capsule(c, q * glm::vec3(0, 1, 0), size(rng), size(rng));
  }
  return Sphere(c, 1);
}

TEST(OverlapAgreementTest, MatchesBulletAwayFromTouching) {
  std::mt19937 rng(7);
  const VolumeKind kinds[] = {VolumeKind::kBox, VolumeKind::kSphere, VolumeKind::kCapsule};
  for (VolumeKind ka : kinds) {
    for (VolumeKind kb : kinds) {
      int overlapping = 0, apart = 0;
      for (int i = 0; i < 1000; ++i) {
        const VolumeShape a = RandomShape(rng, ka);
        const VolumeShape b = RandomShape(rng, kb);
        const float d = BulletDistance(a, b);
        if (std::abs(d) < 2e-3f) continue;  // too close to call for Bullet's iterations
        const bool overlaps = Overlaps(a, b);
        ASSERT_EQ(overlaps, d < 0.0f)
            << "kinds " << int(ka) << "/" << int(kb) << " case " << i << " bullet " << d;
        ++(overlaps ? overlapping : apart);
      }
      EXPECT_GT(overlapping, 100) << "kinds " << int(ka) << "/" << int(kb);
      EXPECT_GT(apart, 100) << "kinds " << int(ka) << "/" << int(kb);
    }
  }
}

}  // namespace
}  // namespace engine
