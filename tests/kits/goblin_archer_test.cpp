// The archer hero's kit: its skill records, its three arrows and the leap seen through the units
// they strike, the magic arrow's charges, the double shot and the buffs' lives.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../platform/storage/temp_folder.h"
#include "delivery/skill_move_base.h"
#include "kit_fixture.h"
#include "kits/goblin_archer.h"
#include "kits/goblin_archer_passive.h"
#include "kits/goblin_archer_ultimate.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/storage/storage.h"
#include "platform/util/alloc_counter.h"

namespace game {
namespace {

using testing::KitTest;

class GoblinArcherTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    gm = GameManager::Instance();
    archer = &TakeKit<GoblinArcher>("GoblinArcher");
    archer->critAttack = 0.0f;  // exact damage
    archer->restoreMp = 0;      // mana only moves by casting
  }

  static void Place(UnitBace& u, const glm::vec3& at, float yaw = 0.0f) {
    u.Trans().SetPosition(at);
    u.Trans().SetEulerAngles({0.0f, yaw, 0.0f});
  }

  // A standing foe without armour or dodge (405 hit points).
  UnitBace& Foe(const glm::vec3& at) {
    UnitBace& u = game.TakeUnit("OrcHead", 5, &gm->enemyList);
    u.armor = 0;
    u.dodge = 0.0f;
    Place(u, at);
    foes.push_back(&u);
    return u;
  }
  void ClearFoes() {
    for (UnitBace* u : foes) {
      u->SetGroup(nullptr);
      u->DestroyByPool();
    }
    foes.clear();
  }
  // Frames as the program runs them: a fast arrow is tested against every volume it passes.
  void Run(float seconds) { game.Run(seconds, 0.02f); }

  void Fire(const SkillRef& record, UnitBace* target = nullptr, float charge = 0.0f,
            bool assisted = false) {
    Cast(*archer, *record, {.target = target, .chargePara = charge, .isAssDir = assisted});
  }

  BuffGoblinArcherPassive* Passive() {
    return dynamic_cast<BuffGoblinArcherPassive*>(
        archer->CheckBuffToGet(gm->GameConf.buff.GoblinArcherPassive));
  }
  BuffGoblinArcherUltimate* Ultimate() {
    return dynamic_cast<BuffGoblinArcherUltimate*>(
        archer->CheckBuffToGet(gm->GameConf.buff.GoblinArcherUltimate));
  }

  GameManager* gm = nullptr;
  GoblinArcher* archer = nullptr;
  std::vector<UnitBace*> foes;
};

TEST_F(GoblinArcherTest, SkillRecordsAsTabled) {
  testing::ExpectSkillTable(
      archer->skills,
      {
          {.slot = &SkillUnit::passive,
           .name = SkillName::ダブル射撃,
           .spell = SpellType::no,
           .ai = AiType::chase,
           .distance = 1.5f,
           .max = 2,
           .cost = 0,
           .coolTime = 10.0f,
           .binding = true,
           .dontBreak = true},
          {&SkillUnit::attack, SkillName::射て, SpellType::click, AiType::chase, 10.0f, 5, 0, 0.0f},
          {.slot = &SkillUnit::skill,
           .name = SkillName::射撃ノックバック,
           .spell = SpellType::click,
           .ai = AiType::runAway,
           .distance = 10.0f,
           .max = 2,
           .cost = 15,
           .coolTime = 5.0f,
           .assisted = true},
          {&SkillUnit::ultimate, SkillName::マジック矢, SpellType::click, AiType::chase, 11.0f, 2,
           50, 7.0f, 0.0f, 3.0f, true, true},
      });
}

// Each arrow from the middle muzzle along +z: a foe just inside its range is struck and one just
// beyond it is not; of two foes in a row the plain arrow strikes the first only, the heavy and
// magic arrows both.
TEST_F(GoblinArcherTest, ArrowsStrikeByKindAndRange) {
  const float magicHit = std::floor(70.0f + 0.85f * static_cast<float>(archer->magic));
  struct Case {
    SkillRef SkillUnit::*slot;
    float range;
    bool pierces;
    float damage;
  };
  const float attack = static_cast<float>(archer->attack);
  for (const Case& c : {Case{&SkillUnit::attack, 13.0f, false, attack},
                        Case{&SkillUnit::skill, 10.0f, true, attack + 20.0f},
                        Case{&SkillUnit::ultimate, 11.0f, true, magicHit}}) {
    SCOPED_TRACE(c.range);
    Place(*archer, {0.0f, 0.0f, 0.0f});
    UnitBace& inside = Foe({0.0f, 0.0f, c.range - 1.0f});
    UnitBace& beyond = Foe({0.0f, 0.0f, c.range + 1.5f});
    Fire(archer->skills.*c.slot);
    Run(1.5f);
    EXPECT_EQ(Lost(inside), static_cast<int>(c.damage));
    EXPECT_EQ(Lost(beyond), 0);
    ClearFoes();

    Place(*archer, {0.0f, 0.0f, 0.0f});
    UnitBace& first = Foe({0.0f, 0.0f, 3.0f});
    UnitBace& second = Foe({0.0f, 0.0f, 5.0f});
    Fire(archer->skills.*c.slot);
    Run(1.0f);
    EXPECT_EQ(Lost(first), static_cast<int>(c.damage));
    EXPECT_EQ(Lost(second), c.pierces ? static_cast<int>(c.damage) : 0);
    ClearFoes();
  }
}

// Without an assisted direction the heavy shot turns to the target at once, and the archer leaps
// 4 units the other way, passing through whatever stands there.
TEST_F(GoblinArcherTest, HeavyShotFacesTheTargetAndLeapsAway) {
  Place(*archer, {0.0f, 0.0f, 0.0f}, 90.0f);
  UnitBace& target = Foe({0.0f, 0.0f, 5.0f});
  UnitBace& behind = Foe({0.0f, 0.0f, -2.0f});
  Fire(archer->skills.skill, &target);
  ASSERT_TRUE(archer->skillMov);
  EXPECT_TRUE(archer->skillMov->canThrough);
  EXPECT_FLOAT_EQ(archer->skillMov->attack, 0.0f);
  EXPECT_EQ(archer->skillMov->s_Template, gm->GameConf.s_Effects.s_ArrowGoblinArcher);
  Run(1.0f);
  EXPECT_EQ(Lost(target), archer->attack + 20);
  EXPECT_EQ(Lost(behind), 0);
  EXPECT_FALSE(archer->skillMov->start);
  EXPECT_NEAR(archer->Trans().Position().z, -4.0f, 0.25f);
  EXPECT_NEAR(archer->Trans().Position().x, 0.0f, 0.01f);
  EXPECT_NEAR(archer->Trans().Forward().z, 1.0f, 1e-3f);
}

// Magic arrow damage by stored charge, 0 to 3 of 3: x1, x1.2, x1.4, x1.6; firing spends them.
TEST_F(GoblinArcherTest, MagicArrowGrowsWithItsCharges) {
  const float base = 70.0f + 0.85f * static_cast<float>(archer->magic);
  UnitBace& foe = Foe({0.0f, 0.0f, 4.0f});
  Skill& ultimate = *archer->skills.ultimate;
  int before = 0;
  for (int charges = 0; charges <= 3; ++charges) {
    SCOPED_TRACE(charges);
    foe.SetHp(foe.hpMax);
    ultimate.nowChargePara = static_cast<float>(charges);
    Fire(archer->skills.ultimate, nullptr, static_cast<float>(charges));
    EXPECT_FLOAT_EQ(ultimate.nowChargePara, 0.0f);
    Run(0.5f);
    const float factor = 1.0f + 0.2f * static_cast<float>(charges);
    EXPECT_EQ(Lost(foe), static_cast<int>(base * factor));
    EXPECT_GT(Lost(foe), before);
    before = Lost(foe);
  }
}

// Each landed attack charges the ultimate twice, up to 3; a cooling ultimate or one without uses
// left takes nothing. The hand's glow follows the charge on the buff's next tick.
TEST_F(GoblinArcherTest, LandedAttacksChargeTheUltimate) {
  UnitBace& foe = Foe({0.0f, 0.0f, 4.0f});
  Skill& ultimate = *archer->skills.ultimate;
  BuffGoblinArcherUltimate* buff = Ultimate();
  ASSERT_NE(buff, nullptr);
  ASSERT_TRUE(buff->particle);

  Fire(archer->skills.attack);
  Run(1.0f);
  EXPECT_FLOAT_EQ(ultimate.nowChargePara, 2.0f);
  Run(1.0f);
  EXPECT_EQ(buff->particle->maxParticles, 20);
  Fire(archer->skills.attack);
  Run(1.0f);
  EXPECT_FLOAT_EQ(ultimate.nowChargePara, 3.0f);
  Run(1.0f);
  EXPECT_EQ(buff->particle->maxParticles, 30);
  EXPECT_EQ(Lost(foe), 2 * archer->attack);

  struct Blocked {
    const char* why;
    float cool;
    int useTimes, usesLeft;
  };
  for (const Blocked& b : {Blocked{"cooling", 5.0f, 0, 0}, Blocked{"no uses left", 0.0f, 1, 0}}) {
    SCOPED_TRACE(b.why);
    ultimate.nowChargePara = 0.0f;
    ultimate.nowCoolTime = b.cool;
    ultimate.useTimes = b.useTimes;
    ultimate.nowUseTimes = b.usesLeft;
    const int lost = Lost(foe);
    Fire(archer->skills.attack);
    Run(0.5f);
    EXPECT_GT(Lost(foe), lost);  // it landed
    EXPECT_FLOAT_EQ(ultimate.nowChargePara, 0.0f);
  }
}

// The passive primes itself once its cooldown is counted off: the passive cast's hit event lights
// the glow and restarts the 10 s cooldown. Neither its own hit event again nor an attack during
// another doubling spends it; the next attack fires a second arrow 0.3 s later and takes 8 s off
// the cooldown.
TEST_F(GoblinArcherTest, PrimedPassiveDoublesTheNextAttack) {
  BuffGoblinArcherPassive* buff = Passive();
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(buff->buffState, BuffState::wait);
  Skill& passive = *archer->skills.passive;
  Run(1.7f);  // the first tick casts the passive; its hit event comes half a clip later
  ASSERT_EQ(buff->buffState, BuffState::start);
  EXPECT_FLOAT_EQ(passive.nowCoolTime, 10.0f);
  ASSERT_TRUE(buff->particle);
  EXPECT_EQ(buff->particle->maxParticles, 20);
  ASSERT_TRUE(buff->startPar.Get());
  EXPECT_TRUE(buff->startPar.Get()->ActiveSelf());

  UnitBace& foe = Foe({0.0f, 0.0f, 3.0f});
  archer->MyPassive(archer, nullptr, passive, buff->skillPara);
  EXPECT_EQ(buff->buffState, BuffState::start);
  archer->doubleSkillOnly = true;
  SkillPara para;
  archer->useAttackEffects.Raise(nullptr, *archer->skills.attack, para);
  EXPECT_EQ(buff->buffState, BuffState::start);
  archer->doubleSkillOnly = false;
  Run(0.5f);
  EXPECT_EQ(Lost(foe), 0);

  archer->Spelld(archer->skills.attack, false, -1, false);
  Run(0.55f);  // the hit event at 45 % of the clip, and the first arrow's flight
  EXPECT_EQ(buff->buffState, BuffState::wait);
  EXPECT_EQ(buff->particle->maxParticles, 0);
  EXPECT_FALSE(buff->startPar.Get()->ActiveSelf());
  EXPECT_FLOAT_EQ(passive.nowCoolTime, 2.0f);
  EXPECT_EQ(Lost(foe), archer->attack);
  Run(0.5f);
  EXPECT_EQ(Lost(foe), 2 * archer->attack);
  EXPECT_FALSE(archer->doubleSkillOnly);
}

int onceRaises = 0;
void CountOnce(UnitBace*, engine::Transform*) {
  ++onceRaises;
}

// The repeated shot is a copy of the cast without the once-effects: the unit's once-hook (a
// rune's enchantment) goes with the first arrow only.
TEST_F(GoblinArcherTest, DoubleShotLeavesTheOnceEffectsToTheFirstArrow) {
  Run(1.7f);
  ASSERT_EQ(Passive()->buffState, BuffState::start);
  UnitBace& foe = Foe({0.0f, 0.0f, 3.0f});
  onceRaises = 0;
  archer->attackOnceEffects.Subscribe(
      engine::Callback<UnitBace*, engine::Transform*>::Of(&CountOnce));
  archer->Spelld(archer->skills.attack, false, -1, false);
  Run(1.1f);
  EXPECT_EQ(Lost(foe), 2 * archer->attack) << "both arrows struck";
  EXPECT_EQ(onceRaises, 1);
}

// A primed assisted heavy shot: the archer turns round once, shoots twice behind itself, pays the
// mana once and leaps 4 units towards the chosen direction. Skills leave the cooldown alone.
TEST_F(GoblinArcherTest, PrimedAssistedSkillRepeatsWithoutTurningOrPayingAgain) {
  BuffGoblinArcherPassive* buff = Passive();
  ASSERT_NE(buff, nullptr);
  Run(1.7f);
  ASSERT_EQ(buff->buffState, BuffState::start);
  UnitBace& behind = Foe({0.0f, 0.0f, -3.0f});
  const int mana = archer->Mp();

  archer->Spelld(archer->skills.skill, true, -1, false);
  Run(1.5f);
  EXPECT_EQ(buff->buffState, BuffState::wait);
  EXPECT_EQ(Lost(behind), 2 * (archer->attack + 20));
  EXPECT_EQ(archer->Mp(), mana - archer->skills.skill->cost);
  EXPECT_NEAR(archer->Trans().Forward().z, -1.0f, 1e-3f);
  EXPECT_NEAR(archer->Trans().Position().z, 4.0f, 0.25f);
  EXPECT_FLOAT_EQ(archer->skills.passive->nowCoolTime, 10.0f);
}

// The ultimate's buff hangs on the right hand holding the ultimate twice; releasing the record
// takes one entry (and the charge), then the buff. The unit's return ends both buffs and their
// hook subscriptions.
TEST_F(GoblinArcherTest, BuffsLiveWithTheirRecordsAndTheUnit) {
  BuffGoblinArcherUltimate* buff = Ultimate();
  ASSERT_NE(buff, nullptr);
  ASSERT_EQ(buff->skillList.size(), 2u);
  EXPECT_EQ(buff->skillList[0], archer->skills.ultimate);
  EXPECT_EQ(buff->skillList[1], archer->skills.ultimate);
  EXPECT_EQ(buff->parent.Get(), archer->bulletPosRight.Get());
  EXPECT_FALSE(archer->attackEffects.Empty());

  Skill& ultimate = *archer->skills.ultimate;
  ultimate.nowChargePara = 3.0f;
  Skill stranger;
  buff->BuffSkillRemove(stranger);
  EXPECT_EQ(buff->skillList.size(), 2u);
  ultimate.desIt(archer, ultimate);
  EXPECT_EQ(buff->skillList.size(), 1u);
  EXPECT_FLOAT_EQ(ultimate.nowChargePara, 0.0f);
  ultimate.desIt(archer, ultimate);
  EXPECT_EQ(Ultimate(), nullptr);
  EXPECT_TRUE(archer->attackEffects.Empty());
  // The record comes back (the pool hands out the same buff): listed twice, as at creation.
  ultimate.inIt(archer, ultimate);
  ASSERT_EQ(Ultimate(), buff);
  EXPECT_EQ(buff->skillList.size(), 2u);
  ultimate.desIt(archer, ultimate);
  ultimate.desIt(archer, ultimate);

  Run(1.7f);  // primed: subscribed to both cast hooks
  ASSERT_NE(Passive(), nullptr);
  EXPECT_FALSE(archer->useAttackEffects.Empty());
  archer->SetGroup(nullptr);
  archer->DestroyByPool();
  EXPECT_TRUE(archer->BuffDic.empty());
  EXPECT_TRUE(archer->useAttackEffects.Empty());
  EXPECT_TRUE(archer->useSkillEffects.Empty());
}

// Once every arrow, effect, sound and the double shot's routine have been through the pool, a
// round of all four skills allocates nothing.
TEST_F(GoblinArcherTest, WarmRoundsOfEverySkillAllocateNothing) {
  ASSERT_TRUE(engine::AllocCounter::Active());
  for (float z : {-4.0f, 4.0f}) {
    UnitBace& foe = Foe({0.0f, 0.0f, z});
    foe.hpMax = 1000000;
    foe.SetHp(foe.hpMax);
  }
  BuffGoblinArcherPassive* passive = Passive();
  ASSERT_NE(passive, nullptr);
  int doubled = 0;
  // Attack (doubled when primed), assisted heavy shot (turning round, leaping back and forth),
  // magic arrow; the passive primes itself in between.
  auto round = [&] {
    const bool primed = passive->buffState == BuffState::start;
    archer->Spelld(archer->skills.attack, false, -1, false);
    Run(1.2f);
    doubled += primed && passive->buffState == BuffState::wait;
    archer->SetMp(archer->mpMax);
    Fire(archer->skills.skill, nullptr, 0.0f, true);
    Run(0.8f);
    Fire(archer->skills.ultimate, nullptr, archer->skills.ultimate->nowChargePara);
    Run(1.0f);
  };
  for (int i = 0; i < 6; ++i) round();
  const int warmDoubles = doubled;
  engine::AllocScope scope;
  for (int i = 0; i < 6; ++i) round();
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_GT(doubled, warmDoubles);  // the counted rounds included a double shot
}

}  // namespace
}  // namespace game
