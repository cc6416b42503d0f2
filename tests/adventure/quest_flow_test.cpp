// The run's state machine in a real stage scene: the hero set-up, battles and clearings, the
// rune offer points over a whole run, the end of the run.

#include <algorithm>
#include <set>

#include "adventure/door_bace.h"
#include "platform/scene/world.h"
#include "platform/util/run_control.h"
#include "runes/ui_game_over.h"
#include "stage_fixture.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

using testing::StageTest;

// Whether the door's moving part has reached its open place (or look).
bool Opened(DoorBace& door) {
  const glm::vec3 at = door.door.Get()->Trans().Position();
  if (auto* move = dynamic_cast<DoorMove*>(&door))
    return glm::distance(at, move->targetPos) < 1e-4f;
  if (dynamic_cast<DoorMoveUp*>(&door)) return glm::distance(at, door.defultPos) < 1e-4f;
  if (auto* fade = dynamic_cast<DoorMoveColorMater*>(&door)) {
    return fade->materialList.front()->color == fade->openColor;
  }
  return true;
}

TEST_F(StageTest, FirstSceneSetsUpTheDefaultHeroAndStartsARoom) {
  Start(1);
  UnitBace* hero = Hero();
  ASSERT_NE(hero, nullptr);
  const PlayerManager& players = *PlayerManager::Instance();
  EXPECT_EQ(hero->unitName, players.heroBaceList[2]->unitName) << "the third hero kind";
  EXPECT_TRUE(game.world.IsKeptAlive(hero->Object()));
  // skill and ultimate start cooling down; the item was cast at once.
  EXPECT_GT(hero->skills.skill->nowCoolTime, 0.0f);
  EXPECT_GT(hero->skills.ultimate->nowCoolTime, 0.0f);
  EXPECT_GT(hero->skills.item->nowCoolTime, 0.0f);

  EXPECT_EQ(Quest()->questStatus, QuestStatus::battle);
  EXPECT_EQ(Quest()->roomLvTotal, 1);
  EXPECT_EQ(Quest()->roomLv, 1);
  ASSERT_NE(Quest()->nowRoom.Get(), nullptr);
  EXPECT_EQ(Quest()->nowRoomIndex, Quest()->nowRoom->index);
  EXPECT_EQ(glm::distance(hero->Trans().Position(), Quest()->nowRoom->Trans().Position()), 0.0f);
  EXPECT_EQ(hero->nav->AreaMask(), game.Gm().GetAreaMaskIndex()) << "confined to the room";

  const auto start = Events("run_start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["hero"], std::string(ToText(hero->unitName)));
  EXPECT_EQ(start[0]["seed"], 7);
  const auto battle = Events("room_battle");
  ASSERT_EQ(battle.size(), 1u);
  EXPECT_EQ(battle[0]["kinds"].size(), 3u) << "room 1 holds three";
  EXPECT_EQ(Events("rune_offer").size(), 1u) << "the first room offers runes";
  EXPECT_EQ(UIManager::Instance()->tips.Text(), Map()->mapNames[0]);
}

TEST_F(StageTest, ClearingOpensTheDoorsAndTheNextRoomIsEnteredOnce) {
  Start(1);
  PlayerManager& players = *PlayerManager::Instance();
  players.attackAuto = players.battleAuto = players.allAuto = false;  // the test walks the hero
  RoomBace* first = Quest()->nowRoom.Get();
  ClearRoom();
  EXPECT_EQ(Quest()->questStatus, QuestStatus::next);
  ASSERT_EQ(Events("room_clear").size(), 1u);
  Frames(100);
  for (const auto& door : first->doorList) EXPECT_TRUE(Opened(*door)) << door->Object().Name();
  EXPECT_EQ(UIManager::Instance()->SpawnShowRow.Text(), "クリア");

  // A late enemy of the cleared room falls: no second clearing.
  UnitBace& late = game.TakeUnit("Wolf", 0, &game.Gm().enemyList);
  late.TakeDamage(1e7f, Hero(), DamageType::attack);
  Frames(100);
  EXPECT_EQ(Events("room_clear").size(), 1u);

  // Walking about the cleared room starts nothing; a neighbour's entry area does.
  WalkInto(first->index);
  EXPECT_EQ(Quest()->questStatus, QuestStatus::next);
  RoomBace* next = first->doorList.front()->OtherRoom(first);
  WalkInto(next->index);
  EXPECT_EQ(Quest()->questStatus, QuestStatus::battle);
  EXPECT_EQ(Quest()->nowRoom.Get(), next);
  EXPECT_EQ(Quest()->clearRoom.Get(), first);
  EXPECT_EQ(Quest()->roomLvTotal, 2);
  Frames(100);
  for (const auto& door : first->doorList) {
    if (!dynamic_cast<DoorMoveNone*>(door.Get())) {
      EXPECT_FALSE(Opened(*door)) << "closed behind";
    }
  }
  const auto battles = Events("room_battle");
  ASSERT_EQ(battles.size(), 2u);
  EXPECT_EQ(battles[1]["kinds"].size(), 4u);
  EXPECT_EQ(battles[1]["room"], next->index);
}

// A whole run through the counters: battles started by the entry areas and the portal's new
// map, clearings by Next. Runes are offered at rooms 1, 8, 16 and 24, at every map's third
// room, and at the end of maps 1 to 5; the 24th clearing wins without a portal.
TEST_F(StageTest, RuneOffersAndTheEndOfAWholeRun) {
  Start(1);
  std::vector<std::string> offers;
  for (int total = 1; total <= 24; ++total) {
    if (total > 1) {
      if (Quest()->roomLv == 0) {
        Map()->ResetRoom();
      } else {
        RoomBace* room = Quest()->nowRoom.Get();
        Quest()->SetNowRoom(room->doorList.front()->OtherRoom(room));
        Quest()->SetQuestStatus(QuestStatus::battle);
      }
    }
    ASSERT_EQ(Quest()->roomLvTotal, total);
    Quest()->Next();
    const bool mapEnd = total % 4 == 0 && total < 24;
    EXPECT_EQ(Map()->PortalShown(), mapEnd) << total;
    if (mapEnd) Map()->transPortObj.Get()->SetActive(false);
  }
  for (const auto& e : Events("rune_offer")) {
    offers.push_back(e["source"].get<std::string>() + std::to_string(e["roomLvTotal"].get<int>()));
  }
  const std::vector<std::string> expected = {"room1", "room3",  "map4",  "room7",  "room8",
                                             "map8",  "room11", "map12", "room15", "room16",
                                             "map16", "room19", "map20", "room23", "room24"};
  EXPECT_EQ(offers, expected);
  EXPECT_EQ(Quest()->questStatus, QuestStatus::clear);
  const auto over = Events("game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["clear"], true);
  EXPECT_EQ(over[0]["roomLvTotal"], 24);
  // The game-over screen is up; in full auto it saves a rune and ends the run as won.
  ASSERT_TRUE(UIManager::Instance()->gameOverModal->IsShown());
  Frames(100);
  for (const auto& door : Quest()->nowRoom->doorList) {
    if (!dynamic_cast<DoorMoveNone*>(door.Get())) {
      EXPECT_FALSE(Opened(*door));
    }
  }
  auto& control = game.world.Get<engine::RunControl>();
  for (int i = 0; i < 600 && !control.Ended(); ++i) Frames(1);
  EXPECT_EQ(control.Result(), "won");
  EXPECT_EQ(Events("rune_save").size(), 1u);
}

TEST_F(StageTest, TheHerosDeathBetweenRoomsEndsTheRunLost) {
  Start(4);
  ClearRoom();
  ASSERT_EQ(Quest()->questStatus, QuestStatus::next);
  Hero()->ToDeath();  // between rooms no blow lands; a death still ends the run
  Frames(100);
  EXPECT_EQ(Quest()->questStatus, QuestStatus::over);
  const auto over = Events("game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["clear"], false);
  auto& control = game.world.Get<engine::RunControl>();
  for (int i = 0; i < 600 && !control.Ended(); ++i) Frames(1);
  EXPECT_EQ(control.Result(), "lost") << "the game-over screen leaves the run";
}

TEST_F(StageTest, ALaterStageKeepsTheRunsQuestManagerAndHero) {
  Start(1);
  AdModeManager* quest = Quest();
  UnitBace* hero = Hero();
  quest->roomLvTotal = 8;
  quest->roomLv = 0;
  ASSERT_FALSE(game.world.Get<engine::SceneManager>().LoadScene(2).Failed());
  Frames(1);
  EXPECT_EQ(Quest(), quest) << "the new scene's copy removed itself";
  EXPECT_EQ(Hero(), hero);
  EXPECT_EQ(Quest()->roomLvTotal, 9);
  EXPECT_EQ(Quest()->roomLv, 1);
  EXPECT_EQ(Events("room_battle").back()["scene"], 2);
}

}  // namespace
}  // namespace game
