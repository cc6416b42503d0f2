// Enemy waves: sizes by room, the weighted draw, the scaling and the rise out of the ground.

#include "control/ai_base.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "stage_fixture.h"

namespace game {
namespace {

using testing::StageTest;

// The wave the room total gets: rooms 1-3 grow with the room, the last room of maps 1, 3 and 5
// holds nine, the last of every stage one boss, the rest 3 to 5.
TEST_F(StageTest, WaveSizesFollowTheRoomCount) {
  Start(1);
  struct Case {
    int total, lv, low, high;
  };
  const Case cases[] = {{2, 2, 4, 4},  {3, 3, 5, 5},  {4, 4, 9, 9},  {5, 1, 3, 5},  {8, 4, 1, 1},
                        {12, 4, 9, 9}, {16, 4, 1, 1}, {20, 4, 9, 9}, {23, 3, 3, 5}, {24, 4, 1, 1}};
  for (const Case& c : cases) {
    Quest()->roomLvTotal = c.total - 1;
    Quest()->roomLv = c.lv - 1;
    Quest()->SetQuestStatus(QuestStatus::battle);
    const auto kinds = Events("room_battle").back()["kinds"];
    EXPECT_GE(kinds.size(), static_cast<size_t>(c.low)) << c.total;
    EXPECT_LE(kinds.size(), static_cast<size_t>(c.high)) << c.total;
    if (c.low == 1) {
      bool boss = false;
      for (const SpawnEnemDate& e : Map()->enemDateBoss) boss = boss || e.enemy == kinds[0];
      EXPECT_TRUE(boss) << c.total << " draws from the boss table";
    }
  }
}

TEST_F(StageTest, WeightedDrawGivesEachEntryItsRangeOfIds) {
  Start(1);
  AdSceneManager& map = *Map();
  SpawnEnemDate a, b;
  a.enemy = "Wolf";
  a.count = 3;
  b.enemy = "Bear";
  b.count = 1;
  map.enemDate = {a, b};
  map.enemDateTemp = &map.enemDate;
  for (int id : {0, 1, 2}) EXPECT_EQ(map.CountChangSpawnEnemDate(id).enemy, "Wolf") << id;
  EXPECT_EQ(map.CountChangSpawnEnemDate(3).enemy, "Bear");
  EXPECT_EQ(map.CountChangSpawnEnemDate(4).enemy, "Wolf") << "outside every range: the first";
}

// The scaling in whole numbers: room 4's nine enemies get 2 x (600 / 9) = 132 hit points more
// and attack at 0.3 of their speed; room 16's single boss 2 x 2400 = 4800, +20 attack, +100
// mana and its full attack speed.
TEST_F(StageTest, EnemiesAreScaledByTheRoomCount) {
  Start(1);
  AdSceneManager& map = *Map();
  map.hpPara = map.attackPara = 1.0f;
  struct Case {
    int total, waveSize, hpBonus, attackBonus, mpBonus;
    bool boss;
  };
  for (const Case c : {Case{4, 9, 132, 0, 0, false}, Case{16, 1, 4800, 20, 100, true},
                       Case{24, 1, 7200, 30, 100, true}, Case{2, 4, 0, 0, 0, false},
                       Case{6, 4, 225, 0, 0, false}}) {
    Quest()->roomLvTotal = c.total;
    map.enemyTypeListThis.assign(static_cast<size_t>(c.waveSize), &map.enemDate.front());
    UnitBace& plain = game.TakeUnit("Wolf", 0, nullptr);
    const int hp = plain.hpMax, attack = plain.attack, mp = plain.mpMax;
    const float speed = plain.AttackSpeed();
    const int move = plain.Move(), restoreHp = plain.restoreHp;
    map.EnemyInit(plain, map.enemDate.front());
    EXPECT_EQ(plain.hpMax, hp + c.hpBonus) << c.total;
    EXPECT_EQ(plain.Hp(), plain.hpMax);
    EXPECT_EQ(plain.attack, attack + c.attackBonus) << c.total;
    EXPECT_EQ(plain.mpMax, mp + c.mpBonus) << c.total;
    EXPECT_EQ(plain.isBoss, c.boss);
    EXPECT_FLOAT_EQ(plain.AttackSpeed(), c.boss ? speed : speed * 0.3f) << c.total;
    EXPECT_EQ(plain.Move(), move - 100);
    EXPECT_EQ(plain.restoreHp, restoreHp - 10);
    map.enemyTypeListThis.clear();
  }
}

// A wave enemy rises for 160 frames: it joins the enemy side at the 80th, its AI starts at the
// 160th; one struck down while rising never starts its AI.
TEST_F(StageTest, EnemiesRiseThenJoinThenThink) {
  Start(1);
  PlayerManager& players = *PlayerManager::Instance();
  players.attackAuto = players.battleAuto = players.allAuto = false;  // the hero stands by
  const UnitList& enemies = game.Gm().enemyBaceList;
  EXPECT_TRUE(enemies.empty()) << "nobody registered while under the ground";
  std::vector<UnitBace*> wave;
  std::vector<engine::GameObject*> roots;
  game.world.GetRoots(roots);
  for (engine::GameObject* root : roots) {
    UnitBace* unit = root->GetComponent<UnitBace>();
    if (unit && unit != Hero() && !unit->inPool && unit->Object().ActiveSelf())
      wave.push_back(unit);
  }
  ASSERT_EQ(wave.size(), 3u);
  EXPECT_NEAR(wave[0]->Trans().Position().y, -wave[0]->capsuleCol->height, 1e-4f)
      << "starts a capsule's height below the floor";
  UnitBace* felled = wave[2];
  felled->SetHp(0);

  Frames(79);
  EXPECT_TRUE(enemies.empty());
  Frames(1);
  EXPECT_EQ(enemies.size(), 2u) << "the felled one stays out";
  EXPECT_EQ(wave[0]->ai->my.Get(), nullptr);
  Frames(79);
  EXPECT_EQ(wave[0]->ai->my.Get(), nullptr);
  EXPECT_LT(wave[0]->Trans().Position().y, 0.0f);
  Frames(1);
  EXPECT_EQ(wave[0]->ai->my.Get(), wave[0]);
  EXPECT_EQ(wave[0]->Trans().Position().y, 0.0f);
  EXPECT_TRUE(wave[0]->nav->Enabled());
  EXPECT_EQ(wave[0]->nav->AreaMask(), game.Gm().GetAreaMaskIndex());
  Frames(50);
  EXPECT_EQ(felled->ai->my.Get(), nullptr);
}

}  // namespace
}  // namespace game
