// The arena's main camera: at its offset from the hero from the first frame, gliding after the
// hero at a fixed angle, and left where it is once the hero has gone to the pool.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "control/follow_hero_camera.h"
#include "support/game_world.h"

namespace game {
namespace {

class FollowHeroCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.CreateManagers();
    game.world.CreateObject("Quest").AddComponent<AdModeManager>();
    camera = &game.world.CreateObject("MainCamera").AddComponent<FollowHeroCamera>();
    camera->offset = {0, 10, -6};
    camera->aim = {0, 0, 2};
    camera->speed = 5;
  }

  UnitBace& Hero(const glm::vec3& at) {
    UnitBace& hero = game.TakeUnit("RookieNight", 1, &game.Gm().friendsList);
    hero.Trans().SetPosition(at);
    PlayerManager::Instance()->SetHero(&hero);
    return hero;
  }

  glm::vec3 CameraAt() const { return camera->Trans().Position(); }

  testing::GameWorld game;
  FollowHeroCamera* camera = nullptr;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(FollowHeroCameraTest, StartsAtItsOffsetLookingAtTheAimAndGlidesAfterTheHero) {
  UnitBace& hero = Hero({3, 0, -4});
  game.world.Frame(0.02f);
  ExpectNear(CameraAt(), glm::vec3(3, 10, -10), 1e-4f);
  const glm::vec3 look = glm::normalize(camera->aim - camera->offset);
  ExpectNear(camera->Trans().Forward(), look, 1e-4f);

  hero.Trans().SetPosition({3, 0, 6});
  game.world.Frame(0.02f);
  const float firstStep = CameraAt().z - (-10.0f);
  EXPECT_NEAR(firstStep, 10.0f * 5 * 0.02f, 1e-3f) << "a tenth of the way in one frame";
  game.Run(3.0f, 0.02f);
  ExpectNear(CameraAt(), glm::vec3(3, 10, 0), 1e-2f);
  // The angle never changes.
  ExpectNear(camera->Trans().Forward(), look, 1e-4f);
}

TEST_F(FollowHeroCameraTest, StaysPutWithoutAHero) {
  game.world.Frame(0.02f);
  ExpectNear(CameraAt(), glm::vec3(0), 1e-6f);

  UnitBace& hero = Hero({0, 0, 0});
  game.world.Frame(0.02f);
  const glm::vec3 placed = CameraAt();
  hero.DestroyByPool();
  hero.Trans().SetPosition({8, 0, 8});
  game.Run(1.0f, 0.02f);
  ExpectNear(CameraAt(), placed, 1e-6f);
}

}  // namespace
}  // namespace game
