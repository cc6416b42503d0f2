/*
 * Places cameras in a small world and checks their conversions between world, viewport and screen
 * points, including the way back from a screen point to the ground plane y = 0. Screen size comes
 * from the world's Screen, so a test that needs another size sets it before converting. The last
 * tests cover which camera counts as the main one, the order of the camera list and the layer
 * mask.
 */
#include "platform/camera/camera.h"

#include <gtest/gtest.h>

#include "platform/camera/screen.h"
#include "platform/scene/game_object.h"

namespace engine {
namespace {

// The position is set before LookAt, since the direction to the target depends on where the camera
// stands.
Camera& MakeCamera(World& world, const std::string& name, glm::vec3 position, glm::vec3 lookAt) {
  GameObject& object = world.CreateObject(name);
  object.Trans().SetPosition(position);
  object.Trans().LookAt(lookAt);
  return object.AddComponent<Camera>();
}

// The follow camera's pose: 20 above, 15 behind, looking at the hero on the ground.
TEST(CameraTest, GroundPointsRoundTripThroughTheScreen) {
  for (Projection projection : {Projection::kPerspective, Projection::kOrthographic}) {
    for (glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1920, 1080)}) {
      World world;
      world.Get<Screen>().SetSize(screen.x, screen.y);
      Camera& camera = MakeCamera(world, "cam", {3, 20, -15}, {3, 0, 0});
      camera.projection = projection;
      for (glm::vec3 ground : {glm::vec3(3, 0, 0), glm::vec3(-2, 0, 4), glm::vec3(6.5f, 0, -3)}) {
        const glm::vec3 s = camera.WorldToScreenPoint(ground);
        EXPECT_GT(s.z, 0.0f) << "in front of the camera";
        glm::vec3 back;
        // The depth in s.z is not passed on. The ground plane supplies the missing coordinate,
        // which is why each starting point has y = 0.
        ASSERT_TRUE(camera.ScreenToWorldOnGround({s.x, s.y}, back));
        EXPECT_NEAR(back.x, ground.x, 1e-3);
        EXPECT_NEAR(back.y, 0.0f, 1e-4);
        EXPECT_NEAR(back.z, ground.z, 1e-3);
      }
    }
  }
}

TEST(CameraTest, ConversionsUseBottomLeftOriginAndForwardDepth) {
  World world;  // 720 x 1280
  Camera& camera = MakeCamera(world, "cam", {0, 0, 0}, {0, 0, 10});
  const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 360, 1e-3);
  EXPECT_NEAR(centre.y, 640, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);

  // The top edge of a 60 degree view at distance 10 lies tan(30) * 10 up: viewport y = 1.
  const float top = std::tan(glm::radians(30.0f)) * 10.0f;
  const glm::vec3 v = camera.WorldToViewportPoint({0, top, 10});
  EXPECT_NEAR(v.y, 1.0f, 1e-5);
  // The left edge is the half height times the aspect: 720 / 1280 = 0.5625, so about 5.77 * 0.5625
  // = 3.25 to the left gives viewport x = 0.
  EXPECT_NEAR(camera.WorldToViewportPoint({-top * camera.Aspect(), -top, 10}).x, 0.0f, 1e-5);

  // Camera-space x is to the camera's right (+x when looking down +z).
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 360);
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -10}).z, 0.0f) << "behind the camera";

  const Ray ray = camera.ScreenPointToRay({360, 640});
  EXPECT_NEAR(glm::length(ray.direction - camera.Forward()), 0.0f, 1e-5);
  // Rays start on the near plane, not at the camera's own position.
  EXPECT_NEAR(ray.origin.z, camera.nearClip, 1e-5);
}

TEST(CameraTest, GroundHitFailsForRaysThatNeverMeetTheGround) {
  World world;
  Camera& camera = MakeCamera(world, "cam", {0, 5, 0}, {0, 5, 10});  // level view
  glm::vec3 out;
  // Screen y counts up from the bottom of 1280 rows, so 1200 lies above the middle at 640 and
  // looks upward from a level camera, while 10 looks down and meets the ground.
  EXPECT_FALSE(camera.ScreenToWorldOnGround({360, 1200}, out)) << "above the horizon";
  EXPECT_TRUE(camera.ScreenToWorldOnGround({360, 10}, out));
  EXPECT_NEAR(out.y, 0.0f, 1e-4);
}

TEST(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  World world;
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& first = MakeCamera(world, "first", {0, 0, 0}, {0, 0, 1});
  Camera& tagged = MakeCamera(world, "tagged", {0, 0, 0}, {0, 0, 1});
  // With no tagged camera, the one created first is taken. The tag outranks that, but a disabled
  // camera is passed over even when tagged.
  EXPECT_EQ(Camera::Main(), &first);
  tagged.Object().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &first);

  tagged.SetEnabled(true);
  tagged.depth = -1;
  std::vector<Camera*> all;
  Camera::GetAllCameras(world, all);
  // Lower depth comes first, so the tagged camera leads although it was created second.
  EXPECT_EQ(all, (std::vector<Camera*>{&tagged, &first}));
}

TEST(CameraTest, CullingMaskSelectsLayers) {
  World world;
  Camera& camera = MakeCamera(world, "cam", {0, 0, 0}, {0, 0, 1});
  camera.cullingMask &= ~(1u << 9);
  EXPECT_TRUE(camera.DrawsLayer(8));
  EXPECT_FALSE(camera.DrawsLayer(9));
  // Shifting 1u by 32 is undefined in C++, so a layer number beyond the mask has to be answered
  // with false rather than shifted.
  EXPECT_FALSE(camera.DrawsLayer(32));
}

}  // namespace
}  // namespace engine
