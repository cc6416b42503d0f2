// The full-auto hero between rooms: its home point is the room during a battle, one neighbour
// drawn once per clearing, the portal once shown, then where it stands. Left alone it climbs.

#include <set>

#include "control/ai_base.h"
#include "platform/scene/game_object.h"
#include "stage_fixture.h"

namespace game {
namespace {

using testing::StageTest;

TEST_F(StageTest, HomePointFollowsTheQuest) {
  Start(1);
  Frames(1);
  AiBase& ai = *Hero()->ai;
  ASSERT_EQ(ai.my.Get(), Hero()) << "full auto attaches the hero's AI";
  RoomBace& room = *Quest()->nowRoom;
  EXPECT_EQ(ai.backPos, room.Trans().Position());

  ClearRoom();
  Frames(1);
  PlayerManager& players = *PlayerManager::Instance();
  std::set<int> neighbours;
  for (const auto& door : room.doorList) neighbours.insert(door->OtherRoom(&room)->index);
  ASSERT_TRUE(neighbours.contains(players.nextRoom));
  const int drawn = players.nextRoom;
  EXPECT_EQ(ai.backPos, Map()->roomList[drawn]->Trans().Position());
  Frames(10);
  EXPECT_EQ(players.nextRoom, drawn) << "kept until the next battle";

  // The portal, then the hero's own position once it is gone again.
  Quest()->roomLv = 4;
  Quest()->Next();
  Frames(1);
  EXPECT_TRUE(players.isTransPort);
  EXPECT_EQ(ai.backPos, Map()->PortalPosition());
  Map()->transPortObj.Get()->SetActive(false);
  Frames(1);
  EXPECT_LT(glm::distance(ai.backPos, Hero()->Trans().Position()), 0.2f) << "where it stood";
}

TEST_F(StageTest, WithAutoOffTheHerosAiLetsGo) {
  Start(1);
  Frames(1);
  PlayerManager& players = *PlayerManager::Instance();
  players.allAuto = players.battleAuto = false;
  Frames(1);
  EXPECT_TRUE(Hero()->ai->onlyAttack) << "attack-only auto";
  players.attackAuto = false;
  Frames(1);
  EXPECT_EQ(Hero()->ai->my.Get(), nullptr);
  players.allAuto = true;
  Frames(1);
  EXPECT_EQ(Hero()->ai->my.Get(), Hero());
  EXPECT_FALSE(Hero()->ai->onlyAttack);
}

// Left to full auto the hero fights its rooms and walks on: within ten minutes of game time it
// has cleared rooms and entered others by their entry areas.
TEST_F(StageTest, FullAutoClimbsFromRoomToRoom) {
  Start(5, "", 11);
  for (int i = 0; i < 50 * 240 && Quest()->roomLvTotal < 4; ++i) Frames(1);
  EXPECT_GE(Quest()->roomLvTotal, 4);
  const auto battles = Events("room_battle");
  for (size_t i = 0; i < battles.size(); ++i) {
    EXPECT_EQ(battles[i]["roomLvTotal"], static_cast<int>(i) + 1);
  }
  EXPECT_GE(Events("room_clear").size(), 3u);
}

}  // namespace
}  // namespace game
