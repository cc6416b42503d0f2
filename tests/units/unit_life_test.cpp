// A unit's life headless, from the real data: taken from the pool, set up, joined to a side,
// 7 s of upkeep, parked, and taken again.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/enums/unit_name.h"
#include "platform/anim/animator.h"
#include "platform/data/component_registry.h"
#include "platform/data/data_error.h"
#include "platform/nav/nav_mesh_agent.h"
#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// Takes units from the pool, sets them up, lets time run and parks them, checking after each stage
// which values are recomputed, kept or dropped. Init is the centre: it scales the statistics from
// the base fields and the level, refills life and mana and drops the hook subscriptions, so tests
// write base fields before it and subscribe after it. SubscribeEverywhere fills the hooks that
// HookCount adds up, which shows that nothing leaks from one life into the next. Game time moves
// only through game.Run, so the upkeep checks depend on the exact sum of the stretches run.
int HookCount(const UnitBace& u) {
  return static_cast<int>(
      u.hpChangedEffects.Count() + u.targetChangeEffects.Count() + u.beDamageEffects.Count() +
      u.beAttackEffects.Count() + u.beSkillEffects.Count() + u.damageEffects.Count() +
      u.attackEffects.Count() + u.attackAfterShockEffects.Count() + u.skillEffects.Count() +
      u.attackOnceEffects.Count() + u.skillOnceEffects.Count() + u.deathEffects.Count() +
      u.killEffects.Count() + u.lifeDeathEffects.Count() + u.lifeDieEffects.Count() +
      u.dieEffects.Count() + u.friendsDieEffects.Count() + u.enemyDieEffects.Count() +
      u.inFightEffects.Count() + u.outFightEffects.Count() + u.useAttackEffects.Count() +
      u.useSkillEffects.Count());
}

// Subscribes a do-nothing callback to every hook.
void SubscribeEverywhere(UnitBace& u) {
  // The hooks are grouped by callback signature: 1 + 16 + 1 + 2 + 2 makes the 22 that the test
  // below expects from HookCount. A new hook has to go into both helpers and raise that number.
  u.hpChangedEffects.Subscribe(engine::Callback<>::Of(+[] {}));
  // The unary plus turns a lambda without captures into a plain function pointer.
  auto one = engine::Callback<UnitBace*>::Of(+[](UnitBace*) {});
  for (auto* hook :
       {&u.targetChangeEffects, &u.beDamageEffects, &u.beAttackEffects, &u.beSkillEffects,
        &u.damageEffects, &u.attackEffects, &u.skillEffects, &u.deathEffects, &u.killEffects,
        &u.lifeDeathEffects, &u.lifeDieEffects, &u.dieEffects, &u.friendsDieEffects,
        &u.enemyDieEffects, &u.inFightEffects, &u.outFightEffects}) {
    hook->Subscribe(one);
  }
  u.attackAfterShockEffects.Subscribe(
      engine::Callback<engine::Transform*>::Of(+[](engine::Transform*) {}));
  auto once =
      engine::Callback<UnitBace*, engine::Transform*>::Of(+[](UnitBace*, engine::Transform*) {});
  u.attackOnceEffects.Subscribe(once);
  u.skillOnceEffects.Subscribe(once);
  auto use =
      engine::Callback<UnitBace*, Skill&, SkillPara&>::Of(+[](UnitBace*, Skill&, SkillPara&) {});
  u.useAttackEffects.Subscribe(use);
  u.useSkillEffects.Subscribe(use);
}

// The count lives outside the test because the callback is a plain function and carries no state;
// the test sets it to 0 before use.
int outFightRaises = 0;
void CountOutFight(UnitBace*) {
  ++outFightRaises;
}
int inFightRaises = 0;
void CountInFight(UnitBace*) {
  ++inFightRaises;
}

class UnitLife : public ::testing::Test {
 protected:
  // Status and room are set before a test takes its units, because the first set-up of a unit
  // derives the area mask of its agent from them.
  void SetUp() override {
    game.CreateManagers();
    quest = &game.world.CreateObject("Quest").AddComponent<AdModeManager>();
    quest->questStatus = QuestStatus::battle;
    quest->nowRoomIndex = 2;
  }
  GameWorld game;
  // Belongs to the world inside game, so it is not deleted here.
  AdModeManager* quest = nullptr;
};

TEST_F(UnitLife, LevelScalingGivesTheInValuesAtLevelZeroAndGrowsPerLevel) {
  GameManager& gm = game.Gm();
  // A kind without a sound of its own hits with the catalogue's default one.
  const std::pair<const char*, const char*> kinds[] = {{"RookieNight", "DamageHit"},
                                                       {"DarkMage", "DamageHit"},
                                                       {"OrcHead", "SwordSound"},
                                                       {"SkeletonHead", "DamageHit"}};
  for (const auto& [kind, sound] : kinds) {
    // Level 0 removes the per-level part and leaves the bare In values; level 3 shows the growth.
    for (int level : {0, 3}) {
      UnitBace& u = game.TakeUnit(kind, level, &gm.enemyList);
      SCOPED_TRACE(std::string(kind) + " level " + std::to_string(level));
      EXPECT_EQ(ToText(u.unitName), kind);
      EXPECT_EQ(u.hpMax, u.hpIn + level * u.hpLv);
      EXPECT_EQ(u.Hp(), u.hpMax);
      EXPECT_EQ(u.mpMax, u.mpIn + level * u.mpLv);
      EXPECT_EQ(u.Mp(), u.mpMax);
      EXPECT_EQ(u.attack, u.attackIn + level * u.attackLv);
      EXPECT_EQ(u.magic, u.magicIn + level * u.magicLv);
      EXPECT_EQ(u.armor, u.armorIn + level * u.armorLv);
      EXPECT_FLOAT_EQ(u.attackDistance, u.attackDistanceIn + level * u.attackDistanceLv);
      // The miss distance is added to the distance already scaled by level, so it grows along with
      // it.
      EXPECT_FLOAT_EQ(u.attackMissDistance, u.attackDistance + u.attackMissDistanceIn);
      EXPECT_FLOAT_EQ(u.critDamage, u.critDamageIn);
      EXPECT_EQ(u.Move(), u.moveIn);
      // Move counts in hundredths of the agent's speed: a moveIn of 300 would give 3.0.
      EXPECT_FLOAT_EQ(u.nav->Speed(), u.moveIn / 100.0f);
      EXPECT_EQ(u.nav->AreaMask(), 32 + 229380) << "room 2 in battle";
      EXPECT_EQ(u.warningDistance, 10);
      EXPECT_EQ(u.obj->Layer(), 8);
      EXPECT_TRUE(u.obj->CompareTag("unit"));
      EXPECT_TRUE(u.capsuleCol->isTrigger);
      EXPECT_TRUE(u.rig->isKinematic);
      EXPECT_FALSE(u.rig->useGravity);
      EXPECT_EQ(u.weaponAudio, sound);
      EXPECT_EQ(u.anim->CurrentStateName(), "idle");
    }
  }
  UnitBace& fixed = game.TakeUnit("OrcHead", 3, nullptr);
  // Changed base fields take effect only at the next Init, which computes 200 + 3 * 60 = 380 and
  // refills life to that maximum.
  fixed.hpIn = 200;
  fixed.hpLv = 60;
  fixed.Init();
  EXPECT_EQ(fixed.hpMax, 380);
  EXPECT_EQ(fixed.Hp(), 380);
}

// A level set in code beyond the bound scales as the bound, so no statistic overflows.
TEST_F(UnitLife, LevelScalingStopsAtTheLevelBound) {
  // Multiplying hpLv by the largest int would overflow for any hpLv above 1, so the level has to
  // be limited before the multiplication.
  UnitBace& u = game.TakeUnit("RookieNight", std::numeric_limits<int>::max(), &game.Gm().enemyList);
  EXPECT_EQ(u.hpMax, u.hpIn + UnitBace::kMaxLevel * u.hpLv);
  EXPECT_EQ(u.attack, u.attackIn + UnitBace::kMaxLevel * u.attackLv);
}

// Statistics outside their ranges would overflow the level scaling: the template is refused,
// naming the field.
TEST_F(UnitLife, TemplateStatisticsOutsideTheirRangesAreRefused) {
  const engine::ComponentFactory* factory = engine::ComponentRegistry::Instance().Find("UnitBace");
  ASSERT_NE(factory, nullptr);
  struct Case {
    const char* record;
    const char* field;
    const char* problem;
  };
  // The ranges keep the scaling inside an int: the highest hpIn, hpLv and lv give 1000000 + 1000 *
  // 100000 = 101000000. The value 1e39 is a valid double but beyond the largest float, about
  // 3.4e38, so it counts as not finite.
  for (const Case& c : {
           Case{R"({"hpIn": 2147483647})", "hpIn", "expected an integer from 1 to 1000000"},
           Case{R"({"hpIn": 0})", "hpIn", "expected an integer from 1 to 1000000"},
           Case{R"({"hpLv": 2147483647})", "hpLv", "expected an integer from 0 to 100000"},
           Case{R"({"attackIn": 2147483647})", "attackIn", "expected an integer from 0 to"},
           Case{R"({"armorLv": -1})", "armorLv", "expected an integer from 0 to 100000"},
           Case{R"({"lv": 1001})", "lv", "expected an integer from 0 to 1000"},
           Case{R"({"moveIn": 100000})", "moveIn", "expected an integer from 0 to 2000"},
           Case{R"({"critAttackIn": 2})", "critAttackIn", "expected a number from 0 to 1"},
           Case{R"({"attackDistanceIn": 1e39})", "attackDistanceIn", "expected a finite number"},
       }) {
    const nlohmann::json record = nlohmann::json::parse(c.record);
    const engine::FieldReader fields(record, "templates/units/Wolf.json", "components[0](UnitBace)",
                                     nullptr);
    engine::GameObject& object = game.world.CreateObject("Wolf");
    object.SetActive(false);
    try {
      (*factory)(object, fields);
      ADD_FAILURE() << c.record << " accepted";
    } catch (const engine::DataError& e) {
      // The error joins the reader's path and the field name with a dot, as in
      // "components[0](UnitBace).hpIn".
      EXPECT_EQ(e.Field(), std::string("components[0](UnitBace).") + c.field);
      // Only a part of the message is compared, so a case may give just the start of its range.
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

TEST_F(UnitLife, SidesUpkeepParkingAndTakingAgain) {
  GameManager& gm = game.Gm();
  UnitBace& hero = game.TakeUnit("RookieNight", 1, &gm.friendsList);
  UnitBace& orcA = game.TakeUnit("OrcHead", 0, &gm.enemyList);
  UnitBace& orcB = game.TakeUnit("OrcHead", 0, &gm.enemyList);
  UnitBace& mage = game.TakeUnit("DarkMage", 3, &gm.friendsList);

  ASSERT_EQ(gm.friendsBaceList.size(), 2u);
  EXPECT_EQ(gm.friendsBaceList[0].Get(), &hero);
  EXPECT_EQ(gm.friendsBaceList[1].Get(), &mage);
  ASSERT_EQ(gm.enemyBaceList.size(), 2u);
  EXPECT_EQ(gm.enemyBaceList[0].Get(), &orcA);
  // The two lists run in parallel: enemyList holds the colliders and enemyBaceList the units, both
  // in the order of joining.
  EXPECT_EQ(gm.enemyList[1].Get(), orcB.col.Get());
  EXPECT_NE(hero.Trans().Find("NpcShadow"), nullptr) << "friends get a ground marker";
  EXPECT_EQ(orcA.Trans().Find("NpcShadow"), nullptr);

  // Changing sides moves the registration and parks the marker.
  mage.SetGroup(&gm.enemyList);
  EXPECT_EQ(gm.friendsBaceList.size(), 1u);
  EXPECT_EQ(gm.enemyBaceList.size(), 3u);
  EXPECT_EQ(mage.Trans().Find("NpcShadow"), nullptr);
  EXPECT_EQ(PoolManager::Instance().ParkedCount("NpcShadow"), 1u);

  // Every hook from an earlier life is dropped by Init.
  SubscribeEverywhere(orcA);
  ASSERT_EQ(HookCount(orcA), 22);
  orcA.Init();
  EXPECT_EQ(HookCount(orcA), 0);

  // Upkeep: hero out of combat, orcA in combat until t = 4 s.
  hero.SetHp(hero.hpMax - 100);
  hero.SetMp(-7);
  orcA.SetHp(orcA.hpMax - 100);
  orcA.SetMp(orcA.mpMax - 50);
  // Each second takes 1 off, beginning at 0 s: 4.5 is 1.5 after the tick at 2 s and 0.5 after the
  // one at 3 s. The tick at 4 s would pass zero, so the timer stops at 0 and the out-of-combat
  // hook is raised once.
  orcA.fightTimer = 4.5f;
  // Has to come after the Init above, which would drop the subscription.
  orcA.outFightEffects.Subscribe(engine::Callback<UnitBace*>::Of(&CountOutFight));
  outFightRaises = 0;
  const int heroHp = hero.Hp(), orcHp = orcA.Hp();

  game.Run(2.5f);
  EXPECT_FLOAT_EQ(orcA.fightTimer, 1.5f) << "ticks at 0, 1 and 2 s";
  EXPECT_EQ(hero.Hp(), heroHp);
  game.Run(1.0f);  // t = 3.5: first regeneration tick
  EXPECT_EQ(hero.Hp(), heroHp + hero.restoreHp);
  EXPECT_EQ(hero.Mp(), hero.restoreMp) << "negative mana is zeroed before the tick";
  // At the regeneration tick at 3 s the timer still holds 0.5, so the orc counts as fighting.
  EXPECT_EQ(orcA.Hp(), orcHp) << "no healing in combat";
  EXPECT_EQ(orcA.Mp(), orcA.mpMax - 50 + orcA.restoreMp) << "mana comes in combat too";
  EXPECT_EQ(outFightRaises, 0);
  game.Run(1.0f);  // t = 4.5
  EXPECT_EQ(orcA.fightTimer, 0.0f);
  EXPECT_EQ(outFightRaises, 1);
  game.Run(2.5f);  // t = 7: second regeneration tick at 6 s
  EXPECT_EQ(hero.Hp(), heroHp + 2 * hero.restoreHp);
  // Out of combat since 4 s, the orc heals at the 6 s tick only, one step behind the hero.
  EXPECT_EQ(orcA.Hp(), orcHp + orcA.restoreHp);
  EXPECT_EQ(outFightRaises, 1);
  EXPECT_EQ(orcB.Hp(), orcB.hpMax) << "full units stay full";

  // Park in the order B, A; the pool hands them out in that order.
  gm.dieBaceList.emplace_back(&orcB);
  orcB.DestroyByPool();
  orcA.DestroyByPool();
  for (UnitBace* u : {&orcA, &orcB}) {
    EXPECT_TRUE(u->inPool);
    EXPECT_FALSE(u->obj->ActiveSelf());
    EXPECT_EQ(u->nav->AreaMask(), -1);
    EXPECT_FALSE(u->nav->Enabled());
  }
  EXPECT_TRUE(gm.dieBaceList.empty());
  EXPECT_EQ(PoolManager::Instance().ParkedCount("OrcHead"), 2u);

  // The unit parked first comes out first. GetObj is called directly here instead of through
  // TakeUnit, so the test runs Init itself.
  EXPECT_EQ(PoolManager::Instance().GetObj("OrcHead"), orcB.trs);
  EXPECT_EQ(PoolManager::Instance().GetObj("OrcHead"), orcA.trs);
  orcA.Init();
  EXPECT_FALSE(orcA.inPool);
  EXPECT_EQ(orcA.Hp(), orcA.hpMax);
  EXPECT_EQ(orcA.Mp(), orcA.mpMax);
  EXPECT_EQ(orcA.fightTimer, 0.0f);
  EXPECT_EQ(HookCount(orcA), 0) << "the out-of-combat counter of the last life is gone";
  EXPECT_EQ(orcA.nav->AreaMask(), -1) << "the room's mask is given on the first set-up only";

  // The next life may have another level; the upkeep starts again from the new set-up.
  orcB.lv = 3;
  orcB.Init();
  orcB.SetGroup(&gm.enemyList);
  EXPECT_EQ(orcB.hpMax, orcB.hpIn + 3 * orcB.hpLv);
  EXPECT_EQ(orcB.attack, orcB.attackIn + 3 * orcB.attackLv);
  // The orc already joined this list in its first life, so a second entry would mean that the old
  // registration survived next to the new one.
  EXPECT_EQ(std::count_if(gm.enemyBaceList.begin(), gm.enemyBaceList.end(),
                          [&](const auto& u) { return u.Get() == &orcB; }),
            1)
      << "joined once";
  orcB.SetHp(orcB.hpMax - 100);
  // The clock stood at 7 s when the orc was set up again. On the old rhythm of 3, 6 and 9 s a tick
  // would fall into this stretch, which ends at 9.9 s; counted from the new set-up the first tick
  // comes at 10 s.
  game.Run(2.9f);
  EXPECT_EQ(orcB.Hp(), orcB.hpMax - 100) << "no regeneration before 3 s of the new life";
  game.Run(0.2f);
  EXPECT_EQ(orcB.Hp(), orcB.hpMax - 100 + orcB.restoreHp);
}

// A unit parked in the middle of a fight starts its next life out of combat: it regenerates on
// its first tick and its first exchange raises the combat-entry hook again.
TEST_F(UnitLife, ANewLifeStartsOutOfCombat) {
  GameManager& gm = game.Gm();
  UnitBace& hero = game.TakeUnit("RookieNight", 1, &gm.friendsList);
  UnitBace& orc = game.TakeUnit("OrcHead", 0, &gm.enemyList);
  hero.Trans().SetPosition({0.0f, 0.0f, 0.0f});
  orc.Trans().SetPosition({0.0f, 0.0f, 1.0f});
  // Damage from another unit starts the fight timer, so the orc is parked while still in combat.
  orc.TakeDamage(10.0f, &hero, DamageType::attack);
  ASSERT_GT(orc.fightTimer, 0.0f);
  orc.SetGroup(nullptr);
  orc.DestroyByPool();

  ASSERT_EQ(PoolManager::Instance().GetObj("OrcHead"), orc.trs);
  orc.Init();
  orc.SetGroup(&gm.enemyList);
  EXPECT_EQ(orc.fightTimer, 0.0f);
  // Life is lowered after Init, which fills it up, so that the tick at 3 s has something to
  // restore.
  orc.SetHp(orc.hpMax - 100);
  game.Run(3.1f);
  EXPECT_EQ(orc.Hp(), orc.hpMax - 100 + orc.restoreHp) << "out of combat from the start";

  inFightRaises = 0;
  // Subscribed after Init, which clears the hooks. The hook is raised on entering combat, so a
  // timer carried over from the last life would keep the count at 0.
  orc.inFightEffects.Subscribe(engine::Callback<UnitBace*>::Of(&CountInFight));
  orc.TakeDamage(10.0f, &hero, DamageType::attack);
  EXPECT_EQ(inFightRaises, 1) << "the first exchange of the new life enters combat";
}

}  // namespace
}  // namespace game
