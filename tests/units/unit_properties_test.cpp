// The unit's property setters, gait choice, owner and target rules, summon decay, run judgement
// and template reading.

#include <gtest/gtest.h>

#include "lobby/lobby_manager.h"
#include "platform/anim/animator.h"
#include "platform/data/data_error.h"
#include "platform/data/field_reader.h"
#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// Drives units through their setters and checks the rules behind them: gait, mana and speed, hero
// bonus, owner, target, decay, and how a death changes the run. Each test starts with a new world
// and a quest in battle, and Take adds level 0 units to the enemy side. Several outcomes appear
// only at the upkeep tick every 3 s, so those tests run the game just past it. The template test
// at the end does without the fixture and reads JSON straight into a component.
class UnitProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    game.CreateManagers();
    quest = &game.world.CreateObject("Quest").AddComponent<AdModeManager>();
    quest->questStatus = QuestStatus::battle;
  }
  UnitBace& Take(const char* kind = "OrcHead") {
    return game.TakeUnit(kind, 0, &game.Gm().enemyList);
  }
  GameWorld game;
  AdModeManager* quest = nullptr;
};

TEST_F(UnitProperties, GaitFollowsTheMoveSpeed) {
  UnitBace& u = Take();
  struct Case {
    float speed;
    const char* gait;
  };
  // The pairs 0.6 and 0.65, then 1.5 and 1.6, lie on either side of the two changes of gait. The
  // last entry drops from dash straight to walk, so the flags of the faster gaits must be cleared
  // too.
  const Case cases[] = {{0.6f, "walk"}, {0.65f, "run"}, {1.0f, "run"},
                        {1.5f, "run"},  {1.6f, "dash"}, {0.6f, "walk"}};
  // The gait flags follow the speed only while this is on; the end of the test turns it off and
  // sees no gait start.
  u.SetMoveSpeedBool(true);
  for (const Case& c : cases) {
    u.SetMoveSpeed(c.speed);
    SCOPED_TRACE(c.speed);
    for (const char* gait : {"walk", "run", "dash"}) {
      EXPECT_EQ(u.anim->GetBool(gait), std::string_view(gait) == c.gait) << gait;
    }
    EXPECT_EQ(u.anim->CurrentStateName(), c.gait);
  }
  u.SetMoveSpeedBool(false);
  u.SetMoveSpeed(1.0f);
  EXPECT_FALSE(u.anim->GetBool("run")) << "standing units keep standing";
}

TEST_F(UnitProperties, ManaIsCappedAboveOnlyAndTheAgentFollowsMove) {
  UnitBace& u = Take();
  u.SetMp(u.mpMax + 40);
  EXPECT_EQ(u.Mp(), u.mpMax);
  u.SetMp(-15);
  // The setter leaves negative mana alone; the upkeep brings it to zero at its next regeneration
  // tick.
  EXPECT_EQ(u.Mp(), -15);
  u.SetMove(450);
  u.SetMoveSpeed(0.5f);
  // Gait speed and move both scale the agent: 0.5 * 450 / 100 = 2.25.
  EXPECT_FLOAT_EQ(u.nav->Speed(), 0.5f * 450 / 100);
  EXPECT_FLOAT_EQ(u.anim->GetFloat("moveSpeed"), 0.5f);
}

TEST_F(UnitProperties, TheHeroGetsItsBonusOnEverySetUp) {
  UnitBace& u = Take("RookieNight");
  const float crit = u.critAttack;
  // The bonus is applied during Init, so the hero must be known before it. The crit value was read
  // earlier and therefore lacks the 0.1.
  PlayerManager::Instance()->SetHero(&u);
  u.Init();
  EXPECT_FLOAT_EQ(u.critAttack, crit + 0.1f);
  EXPECT_FLOAT_EQ(u.dodge, 0.05f);
  EXPECT_EQ(u.Move(), u.moveIn + 100);
}

TEST_F(UnitProperties, OwnerIsTheTopOwnerAndTheSummonMarkStays) {
  UnitBace& hero = Take("RookieNight");
  UnitBace& summon = Take("SkeletonHead");
  UnitBace& summonsSummon = Take("ZombieHead");
  summon.SetOwner(&hero);
  // The direct owner is itself a summon, so the hero at the top of the chain is stored instead.
  summonsSummon.SetOwner(&summon);
  EXPECT_EQ(summonsSummon.Owner(), &hero);
  EXPECT_TRUE(summonsSummon.IsSummoned());
  summonsSummon.SetOwner(nullptr);
  EXPECT_EQ(summonsSummon.Owner(), nullptr);
  EXPECT_TRUE(summonsSummon.IsSummoned());
}

int targetChanges = 0;
void CountTargetChange(UnitBace*) {
  ++targetChanges;
}

TEST_F(UnitProperties, OnlyANewTargetRaisesTheHook) {
  UnitBace& u = Take();
  UnitBace& a = Take("RookieNight");
  UnitBace& b = Take("DarkMage");
  u.targetChangeEffects.Subscribe(engine::Callback<UnitBace*>::Of(&CountTargetChange));
  targetChanges = 0;
  // The first call counts 1, repeating the same target and clearing it count nothing, and the
  // change to b makes 2.
  u.SetTarget(&a);
  u.SetTarget(&a);
  u.SetTarget(nullptr);
  u.SetTarget(&b);
  EXPECT_EQ(targetChanges, 2);
  EXPECT_EQ(u.Target(), &b);
}

TEST_F(UnitProperties, ASummonWithoutItsOwnerDecaysByThreeSixNinePercent) {
  UnitBace& owner = Take("RookieNight");
  UnitBace& summon = Take("OrcHead");
  // A round maximum makes the steps easy to read: 3, 6 and 9 percent of 1000 are 30, 60 and 90,
  // which leaves 820.
  summon.hpIn = 1000;
  summon.Init();
  summon.SetOwner(&owner);
  summon.restoreHp = 0;  // decay alone
  owner.DestroyByPool();

  // The extra 0.05 s puts the checks at 3.05, 6.05 and 9.05 s, each just after one tick.
  game.Run(3.05f);
  EXPECT_EQ(summon.Hp(), 1000 - 30);
  EXPECT_TRUE(summon.IsOwnerDead());
  game.Run(3.0f);
  EXPECT_EQ(summon.Hp(), 1000 - 30 - 60);
  game.Run(3.0f);
  EXPECT_EQ(summon.Hp(), 1000 - 30 - 60 - 90);
}

TEST_F(UnitProperties, AnOwnerTakenAgainFromThePoolIsNoLongerTheSummonsOwner) {
  UnitBace& orc = Take("OrcHead");
  UnitBace& wolf = Take("Wolf");
  wolf.SetOwner(&orc);
  orc.DestroyByPool();
  EXPECT_EQ(wolf.Owner(), nullptr) << "parked: gone for the wolf";
  UnitBace& again = Take("OrcHead");
  ASSERT_EQ(&again, &orc) << "the pool hands the same unit out";
  // Long enough for one upkeep tick, which is what marks the owner as dead. The retaken orc is the
  // same object, so comparing addresses alone would bring the old owner back.
  game.Run(3.5f);
  EXPECT_EQ(wolf.Owner(), nullptr);
  EXPECT_TRUE(wolf.IsOwnerDead());
}

TEST_F(UnitProperties, NoRegenerationOrDecayBetweenBattles) {
  UnitBace& owner = Take("RookieNight");
  UnitBace& summon = Take("OrcHead");
  summon.SetOwner(&owner);
  owner.DestroyByPool();
  summon.SetHp(summon.hpMax - 50);
  quest->questStatus = QuestStatus::next;
  game.Run(3.05f);
  EXPECT_EQ(summon.Hp(), summon.hpMax - 50);
  // The owner is parked, but the tick that would notice it does nothing outside battle.
  EXPECT_FALSE(summon.IsOwnerDead());
}

TEST_F(UnitProperties, RunJudgementOfADyingUnit) {
  GameManager& gm = game.Gm();
  UnitBace& hero = game.TakeUnit("RookieNight", 1, &gm.friendsList);
  UnitBace& orc = Take();
  PlayerManager::Instance()->SetHero(&hero);

  // GameSet judges by who is left on the side, so the dying orc has to leave the list first.
  gm.RemoveNpcList(gm.enemyList, orc.col.Get(), &orc);
  quest->questStatus = QuestStatus::clear;
  orc.GameSet();
  EXPECT_EQ(quest->questStatus, QuestStatus::clear) << "nothing after the run is won";
  quest->questStatus = QuestStatus::battle;
  orc.GameSet();
  EXPECT_EQ(quest->questStatus, QuestStatus::next) << "the last enemy fell";

  quest->questStatus = QuestStatus::battle;
  // The enemy side is empty here as well, yet the hero's fall decides: over, not next.
  hero.GameSet();
  EXPECT_EQ(quest->questStatus, QuestStatus::over) << "the hero fell";
}

TEST_F(UnitProperties, InTheLobbyMeansALobbyManagerExistsWhateverTheScene) {
  GameManager& gm = game.Gm();
  UnitBace& hero = game.TakeUnit("RookieNight", 1, &gm.friendsList);
  PlayerManager::Instance()->SetHero(&hero);
  engine::GameObject& lobby = game.world.CreateObject("LobbyManager");
  lobby.AddComponent<LobbyManager>();
  ASSERT_TRUE(InLobby());
  game.world.FlushDestroyed();
  EXPECT_EQ(QuestState::Current(), nullptr) << "the lobby leaves no run behind";
  // The quest from SetUp went away when the lobby came up, so the pointer needs a new object
  // before it is used again.
  quest = &game.world.CreateObject("Quest").AddComponent<AdModeManager>();
  quest->questStatus = QuestStatus::battle;

  UnitBace& orc = Take();
  orc.TakeDamage(static_cast<float>(orc.hpMax) * 10, nullptr, DamageType::self);
  EXPECT_EQ(orc.Hp(), 1) << "an unowned unit is not killed in the lobby";
  EXPECT_TRUE(gm.enemyList.Holds(orc.col.Get()));
  hero.GameSet();
  EXPECT_EQ(quest->questStatus, QuestStatus::battle) << "no run to lose in the lobby";

  game.world.Destroy(lobby);
  // Destroy alone is not enough: the lobby manager is gone only after the flush.
  game.world.FlushDestroyed();
  ASSERT_FALSE(InLobby());
  // The same blow as before now kills, and the orc also leaves its side's list.
  orc.TakeDamage(static_cast<float>(orc.hpMax) * 10, nullptr, DamageType::self);
  EXPECT_EQ(orc.Hp(), 0);
  EXPECT_FALSE(gm.enemyList.Holds(orc.col.Get()));
  hero.GameSet();
  EXPECT_EQ(quest->questStatus, QuestStatus::over);
}

TEST(UnitTemplate, AnUnknownKindNameIsRefusedNamingTheField) {
  game::testing::RegisterEverything();
  engine::World world;
  engine::GameObject& object = world.CreateObject("Unit");
  UnitBace& unit = object.AddComponent<UnitBace>();
  const nlohmann::json good = {{"unitName", "GhostHead"}, {"hpIn", 90}, {"lv", 2}};
  unit.Read(engine::FieldReader(good, "units/Ghost.json", "UnitBace", nullptr));
  EXPECT_EQ(unit.unitName, UnitName::GhostHead);
  EXPECT_EQ(unit.hpIn, 90);
  EXPECT_EQ(unit.lv, 2);
  EXPECT_EQ(unit.attackIn, 30) << "absent fields keep the defaults";

  // Each record holds a single key, so its first key is the field the error must name. They cover
  // an unknown name, a wrong type and a value below the range.
  for (const nlohmann::json& bad : {nlohmann::json{{"unitName", "Dragon"}},
                                    nlohmann::json{{"hpIn", "many"}}, nlohmann::json{{"lv", -1}}}) {
    try {
      unit.Read(engine::FieldReader(bad, "units/Ghost.json", "UnitBace", nullptr));
      ADD_FAILURE() << bad.dump() << " was accepted";
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("units/Ghost.json"), std::string::npos);
      EXPECT_NE(e.Field().find(bad.begin().key()), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace game
