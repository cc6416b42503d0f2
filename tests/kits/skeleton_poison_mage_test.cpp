// The skeleton poison mage's kit through what it puts into the world: its skill records, the
// piercing poison ball, the raised skeletons and their limit, the explosion's gas-fed damage, the
// ultimate's cooldown fed by deaths, the passive's choice of the weakest unit, the gas's ticks,
// spreading, side changes and shaking off.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "delivery/bullet_base.h"
#include "kit_fixture.h"
#include "kits/skeleton_poison_mage.h"
#include "kits/skeleton_poison_mage_gas.h"
#include "kits/skeleton_poison_mage_ultimate.h"

namespace game {
namespace {

using testing::KitTest;
using testing::MakePlain;

class SkeletonPoisonMageTest : public KitTest {
 protected:
  SkeletonPoisonMage& Mage(int level = 1) {
    return TakeKit<SkeletonPoisonMage>("SkeletonPoisonMage", level);
  }
  BuffSkeletonPoisonMagePassivePoison* Gas(const UnitBace& u) {
    return dynamic_cast<BuffSkeletonPoisonMagePassivePoison*>(
        u.CheckBuffToGet(Conf().buff.SkeletonPoisonMagePassivePoison));
  }
  int Stacks(const UnitBace& u) {
    const BuffBase* gas = Gas(u);
    return gas ? gas->buffLv : 0;
  }
  // Plants `n` stacks of `owner`'s gas on `u`, labelled by the sides.
  void Plant(UnitBace& u, UnitBace& owner, int n) {
    const BuffType type = u.friendsGroup == owner.friendsGroup ? BuffType::plus : BuffType::minus;
    for (int i = 0; i < n; ++i) PlantPoisonGas(u, owner, type);
  }
  // The passive's 8 s pulse, run at once.
  void Pulse(UnitBace& mage) {
    BuffBase* passive = mage.CheckBuffToGet(Conf().buff.SkeletonPoisonMagePassive);
    ASSERT_NE(passive, nullptr);
    passive->BuffRunLoop();
  }
};

TEST_F(SkeletonPoisonMageTest, SkillTableAsTabled) {
  SkeletonPoisonMage& mage = Mage();
  testing::ExpectSkillTable(
      mage.skills,
      {
          {&SkillUnit::passive, SkillName::毒ガス, SpellType::no, AiType::chase, 1.5f, 2, 0, 8.0f,
           0.0f, 0.0f, false, true},
          {&SkillUnit::attack, SkillName::毒玉, SpellType::click, AiType::chase, 9.0f, 5, 0, 0.0f},
          {&SkillUnit::skill, SkillName::スケルトン召喚, SpellType::click, AiType::runAway, 15.0f,
           2, 50, 2.0f},
          {&SkillUnit::ultimate, SkillName::毒爆発, SpellType::click, AiType::chase, 9.0f, 2, 60,
           30.0f, 0.0f, 0.0f, true, true},
      });
  // The bindings made both buffs: the planter ticking at the passive's cooldown, the cooldown
  // buff on the right hand holding the ultimate.
  BuffBase* planter = mage.CheckBuffToGet(Conf().buff.SkeletonPoisonMagePassive);
  ASSERT_NE(planter, nullptr);
  EXPECT_FLOAT_EQ(planter->loopTime, 8.0f);
  EXPECT_EQ(planter->buffState, BuffState::wait);
  EXPECT_EQ(planter->skill, mage.skills.passive);
  auto* ultimate = dynamic_cast<BuffSkeletonPoisonMageUltimate*>(
      mage.CheckBuffToGet(Conf().buff.SkeletonPoisonMageUltimate));
  ASSERT_NE(ultimate, nullptr);
  EXPECT_EQ(ultimate->parent.Get(), mage.bulletPosRight.Get());
  EXPECT_EQ(ultimate->skillList, std::vector<SkillRef>{mage.skills.ultimate});
  EXPECT_FLOAT_EQ(ultimate->loopTime, 0.0f);

  mage.skills.passive->desIt(&mage, *mage.skills.passive);
  EXPECT_FALSE(mage.CheckBuff(Conf().buff.SkeletonPoisonMagePassive));
}

// The poison ball: a Line ball of `attack` at speed 10 over 9 units that strikes every foe on
// its way and nothing beyond its range.
TEST_F(SkeletonPoisonMageTest, PoisonBallPiercesEveryFoeWithinItsRange) {
  SkeletonPoisonMage& mage = Mage();
  UnitBace& first = Enemy({0.0f, 0.0f, 3.0f});
  UnitBace& second = Enemy({0.2f, 0.0f, 6.0f});
  UnitBace& beyond = Enemy({0.0f, 0.0f, 11.0f});
  Cast(mage, *mage.skills.attack);
  ASSERT_FALSE(Gm().friendsBulletsList.empty());
  engine::Collider* col = Gm().friendsBulletsList.back().Get();
  auto* ball = col ? col->Object().GetComponent<BulletBase>() : nullptr;
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->Object().Name().find(Conf().bullets.PoisonFlame), 0u);
  EXPECT_EQ(ball->bulletType, BulletType::Line);
  EXPECT_EQ(ball->damageType, DamageType::attack);
  EXPECT_FLOAT_EQ(ball->attack, static_cast<float>(mage.attack));
  EXPECT_FLOAT_EQ(ball->speed, 10.0f);
  EXPECT_FLOAT_EQ(ball->destroyDis, 9.0f);
  EXPECT_EQ(ball->i_Template, Conf().i_Effects.i_PoisonFlame);
  EXPECT_EQ(ball->o_Template, Conf().o_Effects.o_PoisonFlame_small);
  EXPECT_EQ(ball->h_Template, Conf().h_Effects.h_PoisonFlame);
  game.Run(1.5f);
  EXPECT_EQ(Lost(first), mage.attack);
  EXPECT_EQ(Lost(second), mage.attack);
  EXPECT_EQ(Lost(beyond), 0);
}

// Each cast raises a SkeletonAngry near the mage, on its side, owned by it, with half the attack
// and no regeneration; with four alive the next cast retires the oldest first.
TEST_F(SkeletonPoisonMageTest, RaisesHalfStrengthSkeletonsFourAtMost) {
  SkeletonPoisonMage& mage = Mage();
  UnitBace& normal = game.TakeUnit("SkeletonAngry", 0, nullptr);
  const int fullAttack = normal.attack;
  normal.DestroyByPool();

  Skill& skill = *mage.skills.skill;
  std::vector<engine::ObjectHandle> raised;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Cast(mage, skill);
    ASSERT_FALSE(skill.effList.empty());
    const engine::ObjectHandle newest = skill.effList.back();
    ASSERT_TRUE(newest.Get());
    auto* u = newest.Get()->GetComponent<UnitBace>();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->unitName, UnitName::SkeletonAngry);
    EXPECT_EQ(u->attack, fullAttack / 2);
    EXPECT_EQ(u->restoreHp, 0);
    EXPECT_EQ(u->Owner(), &mage);
    EXPECT_EQ(u->friendsGroup, mage.friendsGroup);
    EXPECT_EQ(u->swpanSkill, mage.skills.skill);
    const glm::vec3 at = u->Trans().Position();
    EXPECT_LE(glm::length(glm::vec2(at.x, at.z)), 2.0f + 1e-4f);
    raised.push_back(newest);
  }
  ASSERT_EQ(skill.effList.size(), 4u);
  EXPECT_EQ(std::vector<engine::ObjectHandle>(raised.begin() + 1, raised.end()), skill.effList)
      << "the oldest was retired";
  const UnitBace* oldest = raised.front().Own()->GetComponent<UnitBace>();  // its life may be over
  EXPECT_TRUE(oldest->inPool || oldest->Hp() < 1);
}

// The explosion deals 50 + magic, plus 30 per stack of gas planted by the mage's side; gas of
// the other side adds nothing.
TEST_F(SkeletonPoisonMageTest, ExplosionGrowsWithTheMagesGasOnEachVictim) {
  SkeletonPoisonMage& mage = Mage(2);
  const float magic = static_cast<float>(mage.magic);
  // Far enough apart that the gas does not spread between them.
  UnitBace& clean = Enemy({2.0f, 0.0f, 0.0f}, 100000);
  UnitBace& gassed = Enemy({-2.0f, 0.0f, 0.0f}, 100000);
  UnitBace& foreign = Enemy({0.0f, 0.0f, 2.0f}, 100000);
  UnitBace& hostileMage = Enemy({0.0f, 0.0f, -30.0f}, 100000);
  Plant(gassed, mage, 3);
  Plant(foreign, hostileMage, 3);
  EXPECT_FLOAT_EQ(SkeletonPoisonMage::GetDamage(&mage, &clean), 50.0f + magic);
  EXPECT_FLOAT_EQ(SkeletonPoisonMage::GetDamage(&mage, &gassed), 50.0f + 90.0f + magic);
  EXPECT_FLOAT_EQ(SkeletonPoisonMage::GetDamage(&mage, &foreign), 50.0f + magic);
  EXPECT_FLOAT_EQ(SkeletonPoisonMage::GetDamage(nullptr, &clean), 0.0f);

  Cast(mage, *mage.skills.ultimate);
  game.Run(0.2f);
  EXPECT_EQ(Lost(clean), static_cast<int>(50.0f + magic));
  EXPECT_EQ(Lost(gassed), static_cast<int>(140.0f + magic));
  EXPECT_EQ(Lost(foreign), static_cast<int>(50.0f + magic));
  EXPECT_EQ(Lost(hostileMage), 0);
}

// Every death on the field, on either side, takes 10 s off the ultimate's cooldown: three
// deaths empty a fresh 30 s cooldown.
TEST_F(SkeletonPoisonMageTest, DeathsShortenTheUltimateCooldown) {
  SkeletonPoisonMage& mage = Mage();
  Skill& ultimate = *mage.skills.ultimate;
  mage.Cold(ultimate, 0.0f, 30.0f);
  UnitBace& foe1 = Enemy({20.0f, 0.0f, 0.0f});
  UnitBace& foe2 = Enemy({22.0f, 0.0f, 0.0f});
  UnitBace& ally = Ally({-20.0f, 0.0f, 0.0f});
  const float expected[] = {20.0f, 10.0f, 0.0f};
  UnitBace* victims[] = {&foe1, &ally, &foe2};
  for (int i = 0; i < 3; ++i) {
    victims[i]->ToDeath();
    EXPECT_NEAR(ultimate.nowCoolTime, expected[i], 1e-4f) << i;
  }
  EXPECT_FLOAT_EQ(mage.skills.skill->nowCoolTime, 0.0f);
}

// The planter picks the weakest unit: the player's side within 6 units, the hostile side within
// 2, the mage itself when nobody is weaker; on equal hit points the one with fewer stacks.
TEST_F(SkeletonPoisonMageTest, PassivePlantsGasOnTheWeakestUnitNearby) {
  SkeletonPoisonMage& mage = Mage();
  MakePlain(mage, 500);
  UnitBace& farFoe = Enemy({3.0f, 0.0f, 0.0f}, 100);  // weaker, but beyond 2 units
  Pulse(mage);
  EXPECT_EQ(Stacks(mage), 1) << "nobody nearer is weaker: the mage itself";
  EXPECT_EQ(Stacks(farFoe), 0);

  UnitBace& ally = Ally({0.0f, 0.0f, 5.0f}, 300);
  Pulse(mage);
  EXPECT_EQ(Stacks(ally), 1);
  EXPECT_EQ(Gas(ally)->buffType, BuffType::plus);
  EXPECT_EQ(Stacks(mage), 1);

  UnitBace& closeFoe = Enemy({0.0f, 0.0f, -1.5f}, 300);  // equal to the ally, no stacks
  Pulse(mage);
  EXPECT_EQ(Stacks(closeFoe), 1);
  EXPECT_EQ(Gas(closeFoe)->buffType, BuffType::minus);
  EXPECT_EQ(Gas(closeFoe)->owner.Get(), &mage);
  EXPECT_EQ(Stacks(ally), 1);
  Pulse(mage);  // both carry one stack now: the later one in the scan wins the tie
  EXPECT_EQ(Stacks(closeFoe), 2);
  EXPECT_EQ(Stacks(ally), 1);
  Pulse(mage);  // the later one carries more stacks now: the earlier keeps the choice
  EXPECT_EQ(Stacks(closeFoe), 2);
  EXPECT_EQ(Stacks(ally), 2);
}

// The gas ticks its stack count every 2 s: poison on a foe of its owner, healing on its side.
TEST_F(SkeletonPoisonMageTest, GasTicksOneToFivePointsAsItsStacksGrow) {
  SkeletonPoisonMage& mage = Mage();
  UnitBace& foe = Enemy({30.0f, 0.0f, 0.0f});
  UnitBace& ally = Ally({-30.0f, 0.0f, 0.0f});
  ally.SetHp(500);
  Plant(foe, mage, 1);
  Plant(ally, mage, 1);
  game.Run(1.0f, 0.02f);  // the ticks fall at even seconds, mid-way through each run below
  for (int stacks = 1; stacks <= 6; ++stacks) {
    SCOPED_TRACE(stacks);
    const int expected = std::min(stacks, 5);
    EXPECT_EQ(Stacks(foe), expected);
    const int foeHp = foe.Hp(), allyHp = ally.Hp();
    game.Run(2.0f, 0.02f);
    EXPECT_EQ(foeHp - foe.Hp(), expected);
    EXPECT_EQ(ally.Hp() - allyHp, expected);
    EXPECT_FLOAT_EQ(Gas(foe)->damage, static_cast<float>(expected));
    Plant(foe, mage, 1);
    Plant(ally, mage, 1);
  }
  // Ten seconds after the last stack the gas is gone.
  game.Run(8.5f, 0.02f);
  EXPECT_TRUE(Gas(foe));
  game.Run(1.0f, 0.02f);
  EXPECT_FALSE(Gas(foe));
  EXPECT_FALSE(Gas(ally));
}

// Gas of another side is replaced by one stack of the new owner's; a hostile carrier that casts
// a skill loses the gas at once, an allied one keeps it.
TEST_F(SkeletonPoisonMageTest, GasChangesSidesAndIsShakenOffByHostileCasters) {
  SkeletonPoisonMage& mage = Mage();
  UnitBace& rival = Enemy({0.0f, 0.0f, -30.0f});
  UnitBace& foe = Enemy({30.0f, 0.0f, 0.0f});
  UnitBace& ally = Ally({-30.0f, 0.0f, 0.0f});
  Plant(foe, rival, 3);
  Plant(foe, mage, 1);
  EXPECT_EQ(Stacks(foe), 1);
  EXPECT_EQ(Gas(foe)->owner.Get(), &mage);
  Plant(foe, mage, 1);
  EXPECT_EQ(Stacks(foe), 2) << "the mage's own gas stacks";

  Plant(ally, mage, 2);
  SkillPara para;
  foe.useSkillEffects.Raise(nullptr, *foe.skills.attack, para);
  ally.useSkillEffects.Raise(nullptr, *ally.skills.attack, para);
  EXPECT_TRUE(Gas(foe)) << "shaken off on the next call round, not inside the cast";
  game.Run(0.05f);
  EXPECT_FALSE(Gas(foe));
  EXPECT_EQ(Stacks(ally), 2);
}

// A unit of either side that touches a carrier catches one stack of the same owner's gas (and
// its own gas gives one back), once per 2 s window; units of no side catch nothing.
TEST_F(SkeletonPoisonMageTest, GasSpreadsByContactOncePerWindow) {
  SkeletonPoisonMage& mage = Mage();
  UnitBace& carrier = Enemy({30.0f, 0.0f, 0.0f});
  UnitBace& neighbour = Enemy({30.8f, 0.0f, 0.0f});
  UnitBace& friendNear = Ally({29.2f, 0.0f, 0.0f});
  UnitBace& bystander = game.TakeUnit("OrcHead", 0, nullptr);
  bystander.Trans().SetPosition({30.0f, 0.0f, 0.8f});
  Plant(carrier, mage, 1);
  game.Run(0.1f, 0.02f);
  EXPECT_EQ(Stacks(neighbour), 1);
  EXPECT_EQ(Gas(neighbour)->owner.Get(), &mage);
  EXPECT_EQ(Gas(neighbour)->buffType, BuffType::minus);
  EXPECT_EQ(Stacks(friendNear), 1);
  EXPECT_EQ(Gas(friendNear)->buffType, BuffType::plus);
  EXPECT_EQ(Stacks(bystander), 0);
  EXPECT_EQ(Stacks(carrier), 3) << "one back from each neighbour's gas";
  game.Run(1.0f, 0.02f);
  EXPECT_EQ(Stacks(neighbour), 1) << "staying in contact adds nothing";

  // Leaving and coming back within the window adds nothing; in the next window it does.
  const auto bounce = [&] {
    neighbour.Trans().SetPosition({40.0f, 0.0f, 0.0f});
    game.Run(0.1f, 0.02f);
    neighbour.Trans().SetPosition({30.8f, 0.0f, 0.0f});
    game.Run(0.1f, 0.02f);
  };
  bounce();  // about 1.3 s
  EXPECT_EQ(Stacks(neighbour), 1);
  EXPECT_EQ(Stacks(carrier), 3);
  game.Run(0.8f, 0.02f);
  bounce();  // about 2.3 s
  EXPECT_EQ(Stacks(neighbour), 2);
  EXPECT_EQ(Stacks(carrier), 4);
}

}  // namespace
}  // namespace game
