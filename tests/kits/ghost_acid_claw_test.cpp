// The acid-claw ghost's kit through what it puts into the world: its skill records, the claw wave,
// the blink and its veil, the acid pool, the claw charge with its fan of extra waves and its
// timers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "delivery/bullet_base.h"
#include "delivery/effects_base.h"
#include "kit_fixture.h"
#include "kits/ghost_acid_claw.h"
#include "kits/ghost_acid_claw_passive.h"
#include "kits/ghost_acid_claw_skill.h"
#include "platform/nav/navigation.h"
#include "platform/util/alloc_counter.h"

namespace game {
namespace {

using testing::KitTest;
using testing::MakePlain;

class GhostAcidClawTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ghost = &TakeKit<GhostAcidClaw>("GhostAcidClaw");
    MakePlain(*ghost);
  }

  // A plain enemy that does not fall at `position`, facing `yaw`.
  UnitBace& Enemy(const glm::vec3& position, float yaw = 0.0f) {
    return Plain(Gm().enemyList, position, 100000, yaw);
  }
  void Cast(Skill& skill, UnitBace* target = nullptr) {
    KitTest::Cast(*ghost, skill, {.target = target});
  }
  // A whole attack: the cast and its hit event, which raises the attack hook first.
  void AttackHit() {
    ghost->Spelld(ghost->skills.attack, false, -1, false);
    ghost->Touch("middle");
  }
  BuffGhostAcidClawPassive* Claws() {
    return dynamic_cast<BuffGhostAcidClawPassive*>(
        ghost->CheckBuffToGet(Conf().buff.GhostAcidClawPassive));
  }
  bool Untargetable() { return Gm().canNotAtkList.Holds(ghost->col.Get()); }
  // The claw waves flying now, and the yaw of each in degrees.
  std::vector<BulletBase*> Waves() {
    std::vector<BulletBase*> out;
    for (const auto& ref : Gm().friendsBulletsList) {
      engine::Collider* col = ref.Get();
      auto* bullet = col ? col->Object().GetComponent<BulletBase>() : nullptr;
      if (bullet && bullet->Object().Name().find(Conf().bullets.Bullet_Slash_Green) == 0) {
        out.push_back(bullet);
      }
    }
    return out;
  }
  static float Yaw(const BulletBase& b) {
    const glm::vec3 f = b.Trans().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  std::vector<int> WaveYaws() {
    std::vector<int> out;
    for (BulletBase* b : Waves()) out.push_back(static_cast<int>(std::lround(Yaw(*b))));
    std::sort(out.begin(), out.end());
    return out;
  }

  GhostAcidClaw* ghost = nullptr;
};

TEST_F(GhostAcidClawTest, SkillTableAsTabled) {
  testing::ExpectSkillTable(
      ghost->skills,
      {
          {&SkillUnit::passive, SkillName::爪傷, SpellType::no, AiType::chase, 1.5f, 2, 0, 10.0f,
           0.0f, 0.0f, false, true},
          {&SkillUnit::attack, SkillName::爪撃, SpellType::click, AiType::chase, 7.5f, 5, 0, 0.0f},
          {&SkillUnit::skill, SkillName::背瞬, SpellType::click, AiType::chase, 6.0f, 2, 40, 8.0f},
          {&SkillUnit::ultimate, SkillName::腐蝕, SpellType::click, AiType::chase, 5.0f, 2, 60,
           20.0f},
      });
}

// One wave along the facing, 2.5 up and 1.5 ahead, piercing, `attack` to each unit it passes
// within 5 units.
TEST_F(GhostAcidClawTest, AttackThrowsOneClawWaveOfFiveUnits) {
  UnitBace& near = Enemy({0.0f, 0.0f, 3.0f});
  UnitBace& behind = Enemy({0.3f, 0.0f, 4.5f});
  UnitBace& far = Enemy({0.0f, 0.0f, 8.5f});
  Cast(*ghost->skills.attack);
  const std::vector<BulletBase*> waves = Waves();
  ASSERT_EQ(waves.size(), 1u);
  const BulletBase& wave = *waves[0];
  EXPECT_EQ(wave.bulletType, BulletType::Line);
  EXPECT_EQ(wave.damageType, DamageType::attack);
  EXPECT_FLOAT_EQ(wave.attack, static_cast<float>(ghost->attack));
  EXPECT_FLOAT_EQ(wave.speed, 15.0f);
  EXPECT_FLOAT_EQ(wave.destroyDis, 5.0f);
  EXPECT_FLOAT_EQ(wave.damageAttenuation, 0.0f);
  EXPECT_FALSE(wave.groupDamageList);
  EXPECT_FALSE(wave.collisionDestroy);
  const glm::vec3 at = wave.Trans().Position();
  EXPECT_NEAR(at.y, 2.5f, 0.05f);
  EXPECT_NEAR(at.z, 1.5f, 0.05f);
  EXPECT_NEAR(Yaw(wave), 0.0f, 0.01f);
  game.Run(1.0f);
  EXPECT_EQ(Lost(near), ghost->attack);
  EXPECT_EQ(Lost(behind), ghost->attack);
  EXPECT_EQ(Lost(far), 0);
}

// Blink: no target, 6 ahead; a target at 6 units, 1 behind it; at 6.1 units, 6 towards it.
TEST_F(GhostAcidClawTest, BlinkLandsBehindATargetInRangeAndFallsShortBeyond) {
  struct Case {
    const char* what;
    bool target;
    float distance;
    glm::vec3 landing;
  };
  const Case cases[] = {
      {"no target", false, 0.0f, {0.0f, 0.0f, 6.0f}},
      {"in range", true, 6.0f, {0.0f, 0.0f, 7.0f}},
      {"out of range", true, 6.1f, {0.0f, 0.0f, 6.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ghost->Trans().SetPosition({0.0f, 0.0f, 0.0f});
    ghost->Trans().SetEulerAngles({0.0f, 0.0f, 0.0f});
    // The target faces the ghost, so its back is the far side.
    UnitBace* target = c.target ? &Enemy({0.0f, 0.0f, c.distance}, 180.0f) : nullptr;
    Cast(*ghost->skills.skill, target);
    const glm::vec3 at = ghost->Trans().Position();
    EXPECT_NEAR(at.x, c.landing.x, 0.05f);
    EXPECT_NEAR(at.z, c.landing.z, 0.05f);
    if (target) target->SetGroup(nullptr);
  }
}

// A blink whose lean tips it (the ghost not facing its target) or that would carry the ghost
// past the floor's edge lands on the floor and on the navigation mesh.
TEST_F(GhostAcidClawTest, BlinkLandsOnTheFloorAndTheMesh) {
  game.BuildNavigation();
  const engine::Navigation& mesh = game.world.Get<engine::Navigation>();
  struct Case {
    const char* what;
    glm::vec3 from;
    bool target;
    glm::vec3 targetAt;
    float maxZ;
  };
  const Case cases[] = {
      {"far target to the side", {1.0f, 0.0f, 1.0f}, true, {9.0f, 0.0f, 1.0f}, 10.0f},
      {"far target behind", {8.0f, 0.0f, 3.0f}, true, {1.0f, 0.0f, 1.0f}, 10.0f},
      {"ahead past the edge", {1.0f, 0.0f, 8.0f}, false, {}, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ghost->Trans().SetPosition(c.from);
    ghost->Trans().SetEulerAngles({0.0f, 0.0f, 0.0f});
    UnitBace* target = c.target ? &Enemy(c.targetAt) : nullptr;
    Cast(*ghost->skills.skill, target);
    const glm::vec3 at = ghost->Trans().Position();
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_LE(at.z, c.maxZ);
    engine::NavHit hit;
    ASSERT_TRUE(mesh.SamplePosition(at, 1.0f, -1, hit));
    EXPECT_LT(hit.distance, 0.01f) << "on the mesh";
    EXPECT_GT(glm::distance(at, c.from), 1.0f) << "it did blink";
    if (target) target->SetGroup(nullptr);
  }
}

// The veil: 1 s untargetable, restarted by a second blink; a blink without the passive still
// veils.
TEST_F(GhostAcidClawTest, BlinkVeilsForOneSecondRenewedByEachBlink) {
  Skill& blink = *ghost->skills.skill;
  Cast(blink);
  EXPECT_TRUE(Untargetable());
  auto* veil =
      dynamic_cast<BuffGhostAcidClawSkill*>(ghost->CheckBuffToGet(Conf().buff.GhostAcidClawSkill));
  ASSERT_NE(veil, nullptr);
  EXPECT_FLOAT_EQ(veil->destroyTime, 1.0f);
  game.Run(0.9f);
  EXPECT_TRUE(Untargetable());
  game.Run(0.25f);
  EXPECT_FALSE(Untargetable());
  EXPECT_FALSE(ghost->CheckBuff(Conf().buff.GhostAcidClawSkill));

  Cast(blink);
  game.Run(0.6f);
  Cast(blink);
  game.Run(0.9f);
  EXPECT_TRUE(Untargetable()) << "1.5 s after the first blink, 0.9 s after the second";
  game.Run(0.25f);
  EXPECT_FALSE(Untargetable());

  ghost->skills.passive->desIt(ghost, *ghost->skills.passive);
  ASSERT_EQ(Claws(), nullptr);
  Cast(blink);
  EXPECT_TRUE(Untargetable());
}

// The pool: 5 s of strikes once a second for (2 x magic + 150) / 5, 2 x magic + 150 in all,
// with armour broken by 40 while inside.
TEST_F(GhostAcidClawTest, AcidPoolCorrodesForFiveSeconds) {
  UnitBace& inside = Enemy({0.0f, 0.0f, 1.0f});
  inside.armor = 50;
  const float total = 2.0f * static_cast<float>(ghost->magic) + 150.0f;
  engine::Transform* parked = PoolManager::Instance().GetObj(Conf().effects.AcidArea);
  parked->Object().SetActive(false);
  PoolManager::Instance().PushObj(*parked);
  auto& pool = *parked->Object().GetComponent<EffectsBase>();
  Cast(*ghost->skills.ultimate);
  EXPECT_FLOAT_EQ(pool.destroyTime, 5.0f);
  EXPECT_FLOAT_EQ(pool.loopTime, 1.0f);
  EXPECT_FLOAT_EQ(pool.attack, total / 5.0f);
  EXPECT_EQ(pool.damageType, DamageType::magic);
  EXPECT_EQ(pool.buffAdd, Conf().buff.ArmorBreak);
  EXPECT_FLOAT_EQ(pool.buffValue, -40.0f);
  EXPECT_FLOAT_EQ(pool.buffTime, 2.0f);
  EXPECT_EQ(pool.range, DamageRange::hemisphere);
  game.Run(0.5f);
  EXPECT_EQ(inside.armor, 10);
  game.Run(3.0f);
  EXPECT_EQ(inside.armor, 10) << "re-broken every second";
  game.Run(4.0f);
  EXPECT_NEAR(Lost(inside), total, 5.0f);
  EXPECT_EQ(inside.armor, 50) << "mended 2 s after the last strike";
}

// Without blinks: charged 10 s after creation, waiting with frozen timers until the first attack,
// then extra waves for 5 s, and charged again 10 s after that.
TEST_F(GhostAcidClawTest, ClawsChargeEveryTenSecondsAndWaitForAnAttack) {
  BuffGhostAcidClawPassive* claws = Claws();
  ASSERT_NE(claws, nullptr);
  EXPECT_EQ(claws->skill, ghost->skills.passive);
  EXPECT_EQ(claws->buffLv, 1);
  EXPECT_FLOAT_EQ(claws->destroyTime, 0.0f);
  ASSERT_TRUE(claws->point1 && claws->point2 && claws->point3);
  auto glows = [&] {
    return claws->point1->ActiveSelf() + claws->point2->ActiveSelf() + claws->point3->ActiveSelf();
  };
  EXPECT_EQ(glows(), 0);
  game.Run(9.5f);
  EXPECT_FALSE(claws->isRun);
  game.Run(1.0f);
  EXPECT_TRUE(claws->isRun);
  EXPECT_EQ(glows(), 3);
  game.Run(20.0f);
  EXPECT_TRUE(claws->isRun) << "waits for its first attack";
  EXPECT_FALSE(claws->attacked);

  AttackHit();
  EXPECT_TRUE(claws->attacked);
  EXPECT_EQ(WaveYaws(), (std::vector<int>{-15, 0, 15}));
  game.Run(4.0f);
  EXPECT_TRUE(claws->isRun);
  game.Run(1.6f);
  EXPECT_FALSE(claws->isRun);
  EXPECT_EQ(glows(), 0);
  game.Run(1.0f);
  AttackHit();
  EXPECT_EQ(WaveYaws(), (std::vector<int>{0})) << "idle claws add nothing";
  game.Run(7.0f);
  EXPECT_FALSE(claws->isRun);
  game.Run(1.5f);
  EXPECT_TRUE(claws->isRun) << "10 s after the charge ended";
}

// A blink while idle charges level 1 with a 5 s boost; a second raises it to level 2 (five
// waves); the boost counts down once the claws are active and then lowers the level to 1, and
// the level-1 charge ends a second later.
TEST_F(GhostAcidClawTest, BlinksBoostTheChargeToAWiderFan) {
  BuffGhostAcidClawPassive* claws = Claws();
  ASSERT_NE(claws, nullptr);
  Cast(*ghost->skills.skill);
  EXPECT_TRUE(claws->isRun);
  EXPECT_EQ(claws->buffLv, 1);
  EXPECT_FLOAT_EQ(claws->upTime, 5.0f);
  Cast(*ghost->skills.skill);
  EXPECT_EQ(claws->buffLv, 2);
  game.Run(3.0f);
  EXPECT_FLOAT_EQ(claws->upTime, 5.0f) << "frozen until the first attack";

  ghost->Trans().SetPosition({0.0f, 0.0f, 0.0f});
  AttackHit();
  EXPECT_EQ(WaveYaws(), (std::vector<int>{-30, -15, 0, 15, 30}));
  for (BulletBase* wave : Waves()) {
    if (wave->groupDamageList) {
      EXPECT_FLOAT_EQ(wave->damageAttenuation, 0.3f);
      EXPECT_FLOAT_EQ(wave->destroyDis, 4.5f);
    }
  }
  game.Run(5.1f);
  EXPECT_TRUE(claws->isRun);
  EXPECT_EQ(claws->buffLv, 1);
  EXPECT_FLOAT_EQ(claws->upTime, 0.0f);
  game.Run(1.0f);
  EXPECT_FALSE(claws->isRun);
  EXPECT_EQ(claws->buffLv, 1);
}

// A unit struck by two extra waves of one fan takes the attack once in full and 0.3 of it from
// the second; the straight wave misses it.
TEST_F(GhostAcidClawTest, FanWavesShareTheirStruckList) {
  BuffGhostAcidClawPassive* claws = Claws();
  ASSERT_NE(claws, nullptr);
  claws->BuffRun(nullptr);
  claws->BuffRun(nullptr);
  ASSERT_EQ(claws->buffLv, 2);
  const glm::vec3 side = engine::Transform::FromEuler({0.0f, -30.0f, 0.0f}) * glm::vec3(0, 0, 3);
  UnitBace& flank = Enemy(side);
  AttackHit();
  game.Run(1.0f);
  const float a = static_cast<float>(ghost->attack);
  EXPECT_EQ(Lost(flank), static_cast<int>(a) + static_cast<int>(0.3f * a));

  // The next fan has a list of its own: the same unit takes full damage again.
  flank.SetHp(flank.hpMax);
  AttackHit();
  game.Run(1.0f);
  EXPECT_EQ(Lost(flank), static_cast<int>(a) + static_cast<int>(0.3f * a));
}

// Once warm, blinks, charged attacks with their fans striking a unit, and the veil coming and
// going allocate nothing: the fans' struck lists are reused once their waves have parked.
TEST_F(GhostAcidClawTest, WarmFansAndBlinksAllocateNothing) {
  ASSERT_TRUE(engine::AllocCounter::Active());
  UnitBace& foe = Enemy({0.0f, 0.0f, 2.5f});
  auto round = [&] {
    Cast(*ghost->skills.skill);  // no target: 6 ahead, veiled, claws boosted
    ghost->Trans().SetPosition({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
      AttackHit();
      game.Run(0.6f);
    }
    EXPECT_LT(foe.Hp(), foe.hpMax) << "the fans struck";
    game.Run(7.0f);
    foe.SetHp(foe.hpMax);
  };
  round();  // warm
  round();
  engine::AllocScope scope;
  round();
  EXPECT_EQ(scope.Allocations(), 0u);
}

// The unbinding removes the charge and its hook: attacks throw one wave again.
TEST_F(GhostAcidClawTest, UnboundPassiveStopsTheFan) {
  Claws()->BuffRun(nullptr);
  ghost->skills.passive->desIt(ghost, *ghost->skills.passive);
  EXPECT_EQ(Claws(), nullptr);
  AttackHit();
  EXPECT_EQ(WaveYaws(), (std::vector<int>{0}));
}

}  // namespace
}  // namespace game
