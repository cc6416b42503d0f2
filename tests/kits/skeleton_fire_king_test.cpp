// The fire king's kit through what it puts into the world: its skill records, the red slash and the
// fire cleave that ends every combo of three, the fire blast, the raised skeletons with their
// count, cap and drain, the passive's heal and burning field at every death on its side.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "delivery/effects_base.h"
#include "kit_fixture.h"
#include "kits/skeleton_fire_king.h"
#include "kits/skeleton_fire_king_passive.h"

namespace game {
namespace {

using testing::KitTest;
using testing::MakePlain;

class SkeletonFireKingTest : public KitTest {
 protected:
  // The king on the player's side at the origin facing +z, without critical hits.
  SkeletonFireKing& King(int level = 1) {
    SkeletonFireKing& king = TakeKit<SkeletonFireKing>("SkeletonFireKing", level);
    king.critAttack = 0.0f;
    return king;
  }
  // Living SkeletonAngry units on the player's side.
  size_t RaisedAlive() {
    size_t n = 0;
    for (const auto& ref : Gm().friendsBaceList) {
      const UnitBace* u = ref.Get();
      if (u && u->unitName == UnitName::SkeletonAngry && u->Hp() >= 1) ++n;
    }
    return n;
  }
  static UnitBace* UnitAt(const engine::ObjectHandle& h) {
    engine::GameObject* o = h.Get();
    return o ? o->GetComponent<UnitBace>() : nullptr;
  }
};

TEST_F(SkeletonFireKingTest, SkillTableAsTabled) {
  SkeletonFireKing& king = King();
  testing::ExpectSkillTable(
      king.skills,
      {
          {&SkillUnit::passive, SkillName::燃焼の魂, SpellType::no, AiType::chase, 1.5f, 2, 0, 0.0f,
           0.0f, 0.0f, false, true},
          {&SkillUnit::attack, SkillName::炎斬, SpellType::click, AiType::chase, 3.5f, 5, 0, 0.0f},
          {&SkillUnit::skill, SkillName::炎爆, SpellType::click, AiType::chase, 10.0f, 2, 50,
           12.0f},
          {&SkillUnit::ultimate, SkillName::炎骨大葬, SpellType::click, AiType::runAway, 1.5f, 2,
           150, 60.0f},
      });
}

// Every blow is a red slash of `attack` at the muzzle, rolled like the muzzle less the event's
// angle; only the blow whose cast wrapped the combo index to 0 adds the cleave.
TEST_F(SkeletonFireKingTest, SlashEveryBlowCleaveOnlyOnTheThird) {
  SkeletonFireKing& king = King(3);
  engine::Transform& muzzle = king.bulletPosMiddle.Get()->Trans();
  muzzle.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  king.Trans().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Skill& attack = *king.skills.attack;
  for (const int index : {1, 2, 0}) {
    SCOPED_TRACE(index);
    EffectsBase& slash = Prime(Conf().effects.Slash_red);
    EffectsBase& cleave = Prime(Conf().effects.FireCleaveRed);
    attack.nowNextIndex = index;
    Cast(king, attack, {.angle = 10.0f});
    EXPECT_EQ(slash.owner.Get(), &king);
    EXPECT_FLOAT_EQ(slash.attack, static_cast<float>(king.attack));
    EXPECT_EQ(slash.damageType, DamageType::attack);
    EXPECT_EQ(slash.h_Template, Conf().h_Effects.h_Slash_red);
    EXPECT_EQ(slash.range, DamageRange::no);
    const glm::vec3 at = slash.Trans().Position() - muzzle.Position();
    EXPECT_NEAR(glm::length(at), 0.0f, 1e-4f);
    const glm::vec3 euler = slash.Trans().LocalEulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    EXPECT_NEAR(euler.z, muzzle.EulerAngles().z - 10.0f, 1e-3f);
    if (index != 0) {
      EXPECT_EQ(cleave.owner.Get(), nullptr) << "no cleave";
      continue;
    }
    ASSERT_EQ(cleave.owner.Get(), &king);
    EXPECT_FLOAT_EQ(cleave.attack, 30.0f + 0.6f * static_cast<float>(king.magic));
    EXPECT_EQ(cleave.damageType, DamageType::attack);
    EXPECT_EQ(cleave.h_Template, Conf().h_Effects.h_Slash_red);
    EXPECT_NEAR(glm::length(cleave.Trans().Position() - king.Trans().Position()), 0.0f, 1e-4f);
    EXPECT_NEAR(cleave.Trans().LocalEulerAngles().y, 90.0f, 1e-3f);
  }
}

// Through the casting itself: three blows in a row strike three slashes and one cleave; a pause
// longer than the combo timer starts the count again.
TEST_F(SkeletonFireKingTest, CleaveFollowsTheCastCombo) {
  SkeletonFireKing& king = King();
  UnitBace& foe = Enemy({0.0f, 0.0f, 1.2f}, 100000);
  const int slash = king.attack;
  const int cleave = static_cast<int>(30.0f + 0.6f * static_cast<float>(king.magic));
  auto blow = [&] {
    king.Spelld(king.skills.attack, false, -1, false);
    for (int frame = 0; frame < 60 && king.isSkilling; ++frame) game.Run(0.05f);
    EXPECT_FALSE(king.isSkilling);
    game.Run(0.3f);  // the effects strike
  };
  blow();
  EXPECT_EQ(Lost(foe), slash);
  game.Run(2.0f);  // the combo lapses
  blow();
  blow();
  EXPECT_EQ(Lost(foe), 3 * slash) << "the lapse restarted the count";
  blow();
  EXPECT_EQ(Lost(foe), 4 * slash + cleave);
}

// One magic blast of 60 + 0.7 x magic on the target with its rotation, tinted fire red and
// sounding as it erupts; without a target one unit ahead of the king. Outside the adventure
// only that one blast.
TEST_F(SkeletonFireKingTest, BlastOnTheTargetOrAheadOfTheKing) {
  SkeletonFireKing& king = King(2);
  const float damage = 60.0f + 0.7f * static_cast<float>(king.magic);
  UnitBace& foe = Enemy({4.0f, 0.0f, 6.0f});
  foe.Trans().SetEulerAngles({0.0f, 45.0f, 0.0f});
  const auto [one, other] = PrimeTwo(Conf().effects.FireBlast);
  Cast(king, *king.skills.skill, {.target = &foe});
  ASSERT_NE(one->owner.Get() == &king, other->owner.Get() == &king)
      << "no quest: one blast only, none across the room";
  EffectsBase& blast = one->owner.Get() == &king ? *one : *other;
  EXPECT_EQ(blast.owner.Get(), &king);
  EXPECT_FLOAT_EQ(blast.attack, damage);
  EXPECT_EQ(blast.damageType, DamageType::magic);
  EXPECT_EQ(blast.clip, Conf().sounds.MagicBurst);
  EXPECT_TRUE(blast.h_Template.empty());
  EXPECT_FLOAT_EQ(blast.waitTime, 0.0f);
  EXPECT_EQ(blast.color, glm::vec4(1.0f, 47.0f / 255.0f, 0.0f, 1.0f));
  EXPECT_NEAR(glm::length(blast.Trans().Position() - foe.Trans().Position()), 0.0f, 1e-4f);
  EXPECT_NEAR(blast.Trans().EulerAngles().y, 45.0f, 1e-3f);
  game.Run(1.0f);
  EXPECT_EQ(Lost(foe), static_cast<int>(damage));

  king.Trans().SetEulerAngles({0.0f, 90.0f, 0.0f});
  EffectsBase& ahead = Prime(Conf().effects.FireBlast);
  Cast(king, *king.skills.skill);
  EXPECT_EQ(ahead.owner.Get(), &king);
  EXPECT_NEAR(ahead.Trans().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(ahead.Trans().Position().z, 0.0f, 1e-4f);
  EXPECT_NEAR(ahead.Trans().EulerAngles().y, 90.0f, 1e-3f);
}

// The power sets the count; each skeleton is a SkeletonAngry of the king's side and owner with
// half the hit points of its kind, no regeneration and a drain of 10 a step, raised within 3
// units on the ground.
TEST_F(SkeletonFireKingTest, UltimateRaisesSkeletonsByPower) {
  SkeletonFireKing& king = King();
  king.Trans().SetPosition({5.0f, 0.0f, -2.0f});
  Skill& ultimate = *king.skills.ultimate;
  // A normal one of the template's level, kept out of the pool so that none is raised from it.
  const UnitBace& normal = game.TakeUnit("SkeletonAngry", 0, nullptr);
  struct Case {
    float power;
    size_t raised;
  };
  for (const Case c :
       {Case{0.3f, 1}, Case{0.31f, 2}, Case{0.7f, 2}, Case{0.71f, 3}, Case{1.0f, 3}}) {
    SCOPED_TRACE(c.power);
    Cast(king, ultimate, {.power = c.power});
    ASSERT_EQ(ultimate.effList.size(), c.raised);
    for (const engine::ObjectHandle& h : ultimate.effList) {
      UnitBace* s = UnitAt(h);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->unitName, UnitName::SkeletonAngry);
      EXPECT_EQ(s->lv, normal.lv);
      EXPECT_EQ(s->hpMax, normal.hpMax / 2);
      EXPECT_EQ(s->Hp(), s->hpMax);
      EXPECT_EQ(s->restoreHp, 0);
      EXPECT_EQ(s->downHp, 10);
      EXPECT_EQ(s->friendsGroup, king.friendsGroup);
      EXPECT_EQ(s->Owner(), &king);
      EXPECT_EQ(s->swpanSkill, king.skills.ultimate);
      const glm::vec3 at = s->Trans().Position();
      EXPECT_FLOAT_EQ(at.y, 0.0f);
      EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(5.0f, -2.0f)), 3.0f + 1e-4f);
    }
    while (!ultimate.effList.empty()) UnitAt(ultimate.effList.front())->ToDeathUseEff();
  }

  // The drain: a regeneration step costs 10 hit points and restores none.
  Cast(king, ultimate, {.power = 0.0f});
  UnitBace& raised = *UnitAt(ultimate.effList.front());
  raised.SetHp(raised.hpMax - 50);
  raised.RestoreLoop();
  EXPECT_EQ(raised.Hp(), raised.hpMax - 60);
}

// At most six alive: each new skeleton beyond that retires the oldest first.
TEST_F(SkeletonFireKingTest, SummonCapRetiresTheOldest) {
  SkeletonFireKing& king = King();
  Skill& ultimate = *king.skills.ultimate;
  struct Case {
    int alive;
    int retired;
  };
  for (const Case c : {Case{6, 3}, Case{5, 2}}) {
    SCOPED_TRACE(c.alive);
    for (int i = 0; i < c.alive; ++i) Cast(king, ultimate, {.power = 0.0f});
    const std::vector<engine::ObjectHandle> before = ultimate.effList;
    ASSERT_EQ(before.size(), static_cast<size_t>(c.alive));
    Cast(king, ultimate, {.power = 1.0f});
    const std::vector<engine::ObjectHandle>& after = ultimate.effList;
    ASSERT_EQ(after.size(), SkeletonFireKing::kMaxRaised);
    const size_t kept = static_cast<size_t>(c.alive - c.retired);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + static_cast<ptrdiff_t>(kept),
                           before.begin() + c.retired))
        << "the newest survivors stay first, in order";
    EXPECT_EQ(RaisedAlive(), SkeletonFireKing::kMaxRaised) << "the retired ones died";
    while (!ultimate.effList.empty()) UnitAt(ultimate.effList.front())->ToDeathUseEff();
  }
}

// The passive: every death on the king's side heals it by 30 and leaves a 10 s field at the
// fallen unit striking enemies for 10 every 0.5 s; the king's own death too. Unbound, nothing.
TEST_F(SkeletonFireKingTest, DeathsOnItsSideHealAndLeaveAFireField) {
  SkeletonFireKing& king = King();
  BuffBase* passive = king.CheckBuffToGet(Conf().buff.SkeletonFireKingPassive);
  ASSERT_NE(dynamic_cast<BuffSkeletonFireKingPassive*>(passive), nullptr);
  EXPECT_EQ(passive->buffType, BuffType::canNot);
  EXPECT_FLOAT_EQ(passive->destroyTime, 0.0f);
  EXPECT_FLOAT_EQ(passive->loopTime, 0.1f);
  EXPECT_EQ(passive->skill, king.skills.passive);

  MakePlain(king, 1000);
  king.SetHp(500);
  UnitBace& ally = Ally({6.0f, 0.0f, 0.0f}, 10);
  UnitBace& foe = Enemy({6.5f, 0.0f, 0.0f}, 100000);
  EffectsBase& field = Prime(Conf().effects.FireFieldRed);
  ally.TakeDamage(100.0f, &foe, DamageType::attack);
  EXPECT_EQ(king.Hp(), 530);
  ASSERT_EQ(field.owner.Get(), &king);
  EXPECT_NEAR(glm::length(field.Trans().Position() - glm::vec3(6.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(field.attack, 10.0f);
  EXPECT_EQ(field.damageType, DamageType::no);
  EXPECT_EQ(field.range, DamageRange::hemisphere);
  EXPECT_FLOAT_EQ(field.loopTime, 0.5f);
  EXPECT_FLOAT_EQ(field.destroyTime, 10.0f);
  game.Run(2.0f);
  EXPECT_NEAR(Lost(foe), 40, 10);
  EXPECT_EQ(Lost(foe) % 10, 0);
  game.Run(9.0f);
  const int burnt = Lost(foe);
  game.Run(2.0f);
  EXPECT_EQ(Lost(foe), burnt) << "the field is over after 10 s";
  EXPECT_NEAR(burnt, 200, 20);

  // Its own death leaves a field where it fell.
  EffectsBase& last = Prime(Conf().effects.FireFieldRed);
  king.TakeDamage(5000.0f, &foe, DamageType::magic);
  EXPECT_EQ(last.owner.Get(), &king);
  EXPECT_NEAR(glm::length(last.Trans().Position()), 0.0f, 1e-4f);
}

TEST_F(SkeletonFireKingTest, UnboundPassiveNoLongerReacts) {
  SkeletonFireKing& king = King();
  king.skills.passive->desIt(&king, *king.skills.passive);
  EXPECT_FALSE(king.CheckBuff(Conf().buff.SkeletonFireKingPassive));
  MakePlain(king, 1000);
  king.SetHp(500);
  UnitBace& ally = Ally({3.0f, 0.0f, 0.0f}, 10);
  EffectsBase& field = Prime(Conf().effects.FireFieldRed);
  ally.ToDeathUseEff();
  EXPECT_EQ(king.Hp(), 500);
  EXPECT_EQ(field.owner.Get(), nullptr);
}

}  // namespace
}  // namespace game
