// The dark mage's kit through what it puts into the world: its skill records, the attack flame's
// reach, the barrage's aim, damage and knock-back, the ultimate's burst and lasting cone, the
// aura's charge ring and slowing pulse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delivery/bullet_base.h"
#include "delivery/effects_base.h"
#include "delivery/skill_move_base.h"
#include "kit_fixture.h"
#include "kits/dark_mage.h"
#include "kits/dark_mage_passive.h"
#include "platform/gfx/particle_emitter.h"

namespace game {
namespace {

using testing::KitTest;
using testing::SkillTableRow;

class DarkMageTest : public KitTest {
 protected:
  DarkMage& Mage(int level = 1) { return TakeKit<DarkMage>("DarkMage", level); }
  BulletBase* NewestFlame() {
    if (Gm().friendsBulletsList.empty()) return nullptr;
    engine::Collider* col = Gm().friendsBulletsList.back().Get();
    return col ? col->Object().GetComponent<BulletBase>() : nullptr;
  }
};

TEST_F(DarkMageTest, SkillTableAsTabled) {
  DarkMage& mage = Mage();
  testing::ExpectSkillTable(
      mage.skills, {
                       {&SkillUnit::passive, SkillName::ダークオーラ, SpellType::no, AiType::chase,
                        3.0f, 2, 0, 5.0f, 0.0f, 0.0f, false, true},
                       {&SkillUnit::attack, SkillName::ダークフレーム, SpellType::click,
                        AiType::chase, 10.0f, 5, 0, 0.0f},
                       {&SkillUnit::skill, SkillName::ダーク連射, SpellType::click, AiType::random,
                        7.0f, 2, 50, 6.0f},
                       {&SkillUnit::ultimate, SkillName::ダークマキシマム, SpellType::keep,
                        AiType::chase, 4.0f, 2, 100, 20.0f, 3.0f},
                   });
  EXPECT_EQ(mage.skills.ultimate->keepEffect, Conf().effectsKeep.DarkMageUltimateKeep);
  EXPECT_EQ(mage.skills.attack->keepEffect, "");
}

// The attack flame: an exploding Aoe flame of `attack` that reaches 7 units, not the 10 of the
// skill's range.
TEST_F(DarkMageTest, AttackFlameBurstsOnTheFirstFoeWithinSevenUnits) {
  DarkMage& mage = Mage();
  UnitBace& near = Enemy({0.0f, 0.0f, 5.0f});
  UnitBace& far = Enemy({0.6f, 0.0f, 9.5f});
  Cast(mage, *mage.skills.attack);
  BulletBase* flame = NewestFlame();
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->Object().Name().find(Conf().bullets.DarkFlame), 0u);
  EXPECT_EQ(flame->bulletType, BulletType::Aoe);
  EXPECT_EQ(flame->damageType, DamageType::attack);
  EXPECT_FLOAT_EQ(flame->speed, 10.0f);
  EXPECT_FLOAT_EQ(flame->destroyDis, 7.0f);
  EXPECT_FALSE(flame->collisionDestroy);
  EXPECT_EQ(flame->i_Template, Conf().i_Effects.i_DarkFlame);
  EXPECT_EQ(flame->o_Template, Conf().o_Effects.o_DarkFlame);
  EXPECT_FALSE(flame->o_TemplateStay);
  EXPECT_EQ(flame->h_Template, Conf().h_Effects.h_DarkFlame);
  game.Run(1.5f);
  EXPECT_GT(Lost(near), 0);
  EXPECT_EQ(Lost(far), 0);

  // With nothing in the way the flame ends at 7 units.
  near.SetGroup(nullptr);
  Cast(mage, *mage.skills.attack);
  flame = NewestFlame();
  ASSERT_NE(flame, nullptr);
  game.Run(1.5f);
  EXPECT_TRUE(flame->beDead);
  EXPECT_NEAR(flame->dis, 7.0f, 0.35f);
  EXPECT_EQ(Lost(far), 0);
}

// Full-power events fire along the facing, weaker ones along the hand, level, with the power
// applied to 120 + 0.7 x magic.
TEST_F(DarkMageTest, BarrageAimAndDamageFollowThePower) {
  DarkMage& mage = Mage(3);
  engine::Transform& hand = mage.bulletPosLeft.Get()->Trans();
  hand.SetLocalEulerAngles({25.0f, -20.0f, 0.0f});  // tilted and turned outwards
  const float full = 120.0f + 0.7f * static_cast<float>(mage.magic);
  struct Case {
    float power;
    float yaw;
  };
  for (const Case c : {Case{1.0f, 0.0f}, Case{0.5f, -20.0f}}) {
    SCOPED_TRACE(c.power);
    Cast(mage, *mage.skills.skill, {.power = c.power, .muzzle = &mage.bulletPosLeft});
    BulletBase* flame = NewestFlame();
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->bulletType, BulletType::Line);
    EXPECT_EQ(flame->damageType, DamageType::magic);
    EXPECT_FLOAT_EQ(flame->attack, c.power * full);
    EXPECT_FLOAT_EQ(flame->destroyDis, 7.0f);
    EXPECT_FLOAT_EQ(flame->speed, 10.0f);
    EXPECT_EQ(flame->o_Template, Conf().o_Effects.o_DarkFlame_small);
    EXPECT_EQ(flame->h_Template, Conf().i_Effects.i_DarkFlame);
    const glm::vec3 forward = flame->Trans().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "flies level";
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(yaw, c.yaw, 0.01f);
  }
}

// The barrage's clip: the two hands at half power, then a full flame ahead that ends the cast;
// each hit event pays its share of the cost.
TEST_F(DarkMageTest, BarrageCastFiresThreeFlamesFromItsClip) {
  DarkMage& mage = Mage();
  const int mana = mage.Mp();
  std::vector<float> powers;
  const size_t before = Gm().friendsBulletsList.size();
  mage.Spelld(mage.skills.skill, false, -1, false);
  for (int frame = 0; frame < 40 && mage.isSkilling; ++frame) {
    game.Run(0.05f);
    if (Gm().friendsBulletsList.size() > before + powers.size()) {
      BulletBase* flame = NewestFlame();
      ASSERT_NE(flame, nullptr);
      powers.push_back(flame->skillPara ? flame->skillPara->power : 1.0f);
    }
  }
  EXPECT_FALSE(mage.isSkilling);
  EXPECT_EQ(powers, (std::vector<float>{0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(mana - mage.Mp(), 2 * mage.skills.skill->cost);
}

// Every unit a flame passes is struck once and pushed 3 units along the flame; a second flame
// of the same cast strikes and pushes it again. A flame ending on nothing pushes nothing.
TEST_F(DarkMageTest, BarrageFlamesStrikeAndPushEachUnitTheyPass) {
  DarkMage& mage = Mage();
  UnitBace& first = Enemy({0.0f, 0.0f, 2.0f});
  UnitBace& second = Enemy({0.3f, 0.0f, 3.6f});
  const int perFlame = static_cast<int>(120.0f + 0.7f * static_cast<float>(mage.magic));
  Cast(mage, *mage.skills.skill);
  game.Run(1.0f);
  EXPECT_EQ(Lost(first), perFlame);
  EXPECT_EQ(Lost(second), perFlame);
  EXPECT_FALSE(first.skillMov->start);
  EXPECT_NEAR(first.Trans().Position().z, 5.0f, 0.2f);
  EXPECT_NEAR(second.Trans().Position().z, 6.6f, 0.2f);
  EXPECT_NEAR(first.Trans().Position().x, 0.0f, 1e-3f);

  second.SetGroup(nullptr);
  Cast(mage, *mage.skills.skill);  // the same cast's next hit event
  game.Run(1.2f);
  EXPECT_EQ(Lost(first), 2 * perFlame);
  EXPECT_NEAR(first.Trans().Position().z, 8.0f, 0.2f);

  mage.Backmove(nullptr, &mage.Trans());  // a flame that struck nobody
}

// The ultimate bursts around the mage for magic + 120 and leaves a cone that spares the burst's
// ring, strikes every 0.2 s for 15 + 0.05 x magic and lasts 2 + 10 x the seconds held.
TEST_F(DarkMageTest, UltimateBurstsThenBurnsInAConeForAsLongAsItWasHeld) {
  DarkMage& mage = Mage(2);
  const float magic = static_cast<float>(mage.magic);
  UnitBace& close = Enemy({0.0f, 0.0f, 1.5f}, 100000);
  UnitBace& ahead = Enemy({0.0f, 0.0f, 5.5f}, 100000);
  Skill& ultimate = *mage.skills.ultimate;
  for (const float held : {0.0f, 3.0f}) {
    SCOPED_TRACE(held);
    EffectsBase& cone = Prime(Conf().effects.DarkMageUltimate);
    Cast(mage, ultimate, {.keepTime = held});
    EXPECT_FLOAT_EQ(cone.destroyTime, 2.0f + 10.0f * held);
    EXPECT_FLOAT_EQ(cone.loopTime, 0.2f);
    EXPECT_EQ(cone.range, DamageRange::cone);
    EXPECT_FLOAT_EQ(cone.rangeInnerRadius, 3.4f);
    EXPECT_FLOAT_EQ(cone.rangeHeight, 2.5f);
    EXPECT_EQ(cone.damageType, DamageType::no);
    EXPECT_FLOAT_EQ(cone.attack, 15.0f + 0.05f * magic);
    game.Run(3.0f);
    if (held == 0.0f) {
      EXPECT_FALSE(cone.isAble) << "done after 2 s";
    }
    close.SetHp(close.hpMax);
    ahead.SetHp(ahead.hpMax);
  }

  // Held 3 s: still burning long after, a strike every 0.2 s.
  const int burst = static_cast<int>(magic + 120.0f);
  const int tick = static_cast<int>(15.0f + 0.05f * magic);
  game.Run(25.0f);
  close.SetHp(close.hpMax);
  ahead.SetHp(ahead.hpMax);
  game.Run(2.0f);
  EXPECT_EQ(Lost(close), 0) << "the cone spares the burst's ring";
  EXPECT_EQ(Lost(ahead) % tick, 0);
  EXPECT_NEAR(Lost(ahead) / tick, 10, 1);

  // A fresh cast: the burst strikes the close unit only, once.
  game.Run(5.0f);
  close.SetHp(close.hpMax);
  ahead.SetHp(ahead.hpMax);
  Cast(mage, ultimate);
  game.Run(0.1f);
  EXPECT_EQ(Lost(close), burst);
  EXPECT_LT(Lost(ahead), burst);
}

// The aura: made with the unit, a ring that closes at 4.7 s, a slowing pulse at 5 s and every
// 5 s after, no damage; gone when the passive is unbound.
TEST_F(DarkMageTest, AuraChargesItsRingAndPulsesASlowEveryFiveSeconds) {
  DarkMage& mage = Mage();
  auto* aura = dynamic_cast<BuffDarkMagePassive*>(mage.CheckBuffToGet(Conf().buff.DarkMagePassive));
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->skill, mage.skills.passive);
  EXPECT_FLOAT_EQ(aura->loopTime, 0.1f);
  EXPECT_FLOAT_EQ(aura->destroyTime, 0.0f);
  EXPECT_EQ(aura->buffType, BuffType::canNot);
  engine::ParticleEmitter* ring = aura->particle.Get();
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->arc, 0.0f);

  UnitBace& foe = Enemy({1.5f, 0.0f, 0.0f});
  const float speed = foe.MoveSpeed();
  game.Run(2.35f, 0.05f);
  EXPECT_NEAR(ring->arc, 180.0f, 8.0f);
  game.Run(2.4f, 0.05f);  // 4.75 s
  EXPECT_NEAR(ring->arc, 360.0f, 1e-3f);
  EXPECT_FALSE(foe.CheckBuff(Conf().buff.DarkAuraSlow));
  game.Run(0.35f, 0.05f);  // 5.1 s
  EXPECT_TRUE(foe.CheckBuff(Conf().buff.DarkAuraSlow));
  EXPECT_LT(foe.MoveSpeed(), speed);
  EXPECT_LT(ring->arc, 10.0f) << "the ring starts again";
  EXPECT_EQ(Lost(foe), 0);
  game.Run(2.2f, 0.05f);  // 7.3 s: the slow lasted 2 s
  EXPECT_FALSE(foe.CheckBuff(Conf().buff.DarkAuraSlow));
  EXPECT_FLOAT_EQ(foe.MoveSpeed(), speed);
  game.Run(2.6f, 0.05f);  // 9.9 s
  EXPECT_FALSE(foe.CheckBuff(Conf().buff.DarkAuraSlow));
  game.Run(0.2f, 0.05f);  // 10.1 s
  EXPECT_TRUE(foe.CheckBuff(Conf().buff.DarkAuraSlow));

  mage.skills.passive->desIt(&mage, *mage.skills.passive);
  EXPECT_FALSE(mage.CheckBuff(Conf().buff.DarkMagePassive));
}

}  // namespace
}  // namespace game
