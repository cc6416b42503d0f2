// The followers of the main camera: room and map limits, the jump next to the hero, the lobby's
// fixed x, and the shake the heavy hits ask for.

#include "platform/camera/camera.h"
#include "adventure/follow_player.h"
#include "core/camera_shake.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "stage_fixture.h"

namespace game {
namespace {

using testing::StageTest;

glm::vec3 CameraAt() {
  return engine::Camera::Main()->Object().Trans().Position();
}

TEST_F(StageTest, AdventureCameraJumpsNextToTheHeroThenGlidesWithinTheRoom) {
  Start(1);
  FollowPlayerAdventureScene& camera = *Map()->camFollow;
  const glm::vec3 hero = Hero()->Trans().Position();
  EXPECT_EQ(CameraAt(), hero + glm::vec3(0, 5, -3)) << "Init at the map's start";
  const glm::vec3 room = Quest()->nowRoom->Trans().Position();
  EXPECT_FLOAT_EQ(camera.zMax, room.z + Map()->CameraZMaxRoom);
  EXPECT_FLOAT_EQ(camera.xMin, room.x + Map()->CameraXMinRoom);

  PlayerManager& players = *PlayerManager::Instance();
  players.attackAuto = players.battleAuto = players.allAuto = false;  // the hero stands still
  Frames(400);
  const glm::vec3 now = Hero()->Trans().Position();
  const glm::vec3 wanted(std::clamp(now.x, camera.xMin, camera.xMax), 20.0f,
                         std::clamp(now.z - 15.0f, camera.zMin, camera.zMax));
  EXPECT_NEAR(glm::distance(CameraAt(), wanted), 0.0f, 0.05f);

  // Far up the room the wanted z stops at the room's limit.
  camera.zMin = -30;
  camera.zMax = -2;
  Hero()->Trans().SetPosition({hero.x, 0, 20});
  Frames(1);
  EXPECT_FLOAT_EQ(camera.z, -2.0f);
  camera.InMap();
  EXPECT_FLOAT_EQ(camera.zMax, Map()->CameraZMaxMap);
  EXPECT_FLOAT_EQ(camera.xMax, Map()->CameraXMaxMap);
}

// A shake of 0.25 s at 0.02 s steps offsets the camera for 13 frames, the one it starts in
// and 12 more (elapsed reaches 0.26 on the 13th), then leaves it where the follow has it.
TEST_F(StageTest, AShakeLastsThirteenFramesAroundTheFollow) {
  Start(1);
  ClearRoom();
  PlayerManager& players = *PlayerManager::Instance();
  players.attackAuto = players.battleAuto = players.allAuto = false;
  Frames(400);
  FollowPlayerAdventureScene& camera = *Map()->camFollow;
  const glm::vec3 rest = CameraAt();
  ShakeMainCamera(0.25f, 0.1f);
  int shaken = 0;
  for (int frame = 0; frame < 30; ++frame) {
    if (frame > 0) Frames(1);
    const glm::vec3 offset = camera.ShakeOffset();
    if (offset != glm::vec3(0.0f)) {
      ++shaken;
      EXPECT_LE(std::abs(offset.x), 0.1f);
      EXPECT_LE(std::abs(offset.y), 0.1f);
      EXPECT_EQ(offset.z, 0.0f);
    }
  }
  EXPECT_EQ(shaken, 13);
  EXPECT_NEAR(glm::distance(CameraAt(), rest), 0.0f, 1e-3f);
}

TEST(LobbyCamera, StaysOnTheMiddleLineAndWithinItsDepth) {
  testing::GameWorld game;
  game.CreateManagers();
  engine::GameObject& cameraObject = game.world.CreateObject("MainCamera");
  cameraObject.AddComponent<engine::Camera>();
  FollowPlayerVetircal& camera = cameraObject.AddComponent<FollowPlayerVetircal>();
  camera.speed = 0;  // speed 0 closes nothing: the wanted place is read from targetPos
  UnitBace& hero = game.TakeUnit("RookieNight", 1, &game.Gm().friendsList);
  PlayerManager::Instance()->SetHero(&hero);
  struct Case {
    glm::vec3 hero;
    float z;
  };
  for (const Case c : {Case{{7, 0, 5}, -10}, Case{{-3, 0, 30}, -1}, Case{{0, 0, -9}, -17}}) {
    hero.Trans().SetPosition(c.hero);
    game.world.Frame(0.02f);
    EXPECT_EQ(camera.targetPos, glm::vec3(0, 20, c.z)) << c.hero.x;
  }
}

}  // namespace
}  // namespace game
