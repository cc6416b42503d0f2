// The common skill library: the melee facing and reach tests, the thirsty heal, the fan of
// three missiles, faction colours, the random blink and the treasure drop.

#include "kits/common_skills_manager.h"

#include <cmath>

#include "delivery/skill_move_base.h"
#include "delivery_fixture.h"

namespace game::testing {
namespace {

class CommonSkillsTest : public DeliveryTest {
 protected:
  CommonSkillsManager& lib = CommonSkillsManager::Instance();
  Skill skill;
  SkillPara para;

  // A target whose box is 1 unit across, so its body radius towards the caster is exactly 0.5.
  UnitBace& Target(const glm::vec3& at) {
    UnitBace& t = Unit(&gm->enemyList, at);
    t.Trans().SetLocalScale(glm::vec3(1.0f));
    t.Object().GetComponent<engine::BoxCollider>()->size = {1.0f, 1.8f, 1.0f};
    return t;
  }
  // Active projectiles of the owner, in the order they were taken.
  std::vector<BulletBase*> Shots(const UnitBace& owner) {
    std::vector<engine::GameObject*> roots;
    g.world.GetRoots(roots);
    std::vector<BulletBase*> out;
    for (engine::GameObject* o : roots) {
      auto* b = o->GetComponent<BulletBase>();
      if (b && o->ActiveSelf() && b->owner.Get() == &owner) out.push_back(b);
    }
    return out;
  }
};

struct FacingCase {
  float degrees;
  bool struck;
};

class MeleeFacingTest : public CommonSkillsTest,
                        public ::testing::WithParamInterface<FacingCase> {};

TEST_P(MeleeFacingTest, TargetsAtNinetyDegreesOrMoreAreNotStruck) {
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0});
  const float a = glm::radians(GetParam().degrees);
  // Exactly on the side axis at 90 degrees, where the cosine would round.
  const glm::vec3 dir =
      GetParam().degrees == 90.0f ? glm::vec3(1, 0, 0) : glm::vec3(std::sin(a), 0, std::cos(a));
  UnitBace& t = Target(dir * 1.5f);
  lib.AttackNormal(&me, &t, skill, para);
  EXPECT_EQ(Lost(t) > 0, GetParam().struck);
}

INSTANTIATE_TEST_SUITE_P(Angles, MeleeFacingTest,
                         ::testing::Values(FacingCase{89.9f, true}, FacingCase{90.0f, false},
                                           FacingCase{180.0f, false}));

TEST_F(CommonSkillsTest, MeleeReachesExactlyAttackDistanceBeyondTheTargetsBody) {
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0});
  UnitBace& t = Target({0, 0, 2.5f});  // gap 2.5, body radius 0.5
  Steps(1);                            // the volume takes its new size
  me.attackDistance = 1.999f;
  lib.AttackNormal(&me, &t, skill, para);
  EXPECT_EQ(Lost(t), 0);
  me.attackDistance = 2.0f;
  lib.AttackNormal(&me, &t, skill, para);
  EXPECT_EQ(Lost(t), me.attack);
}

TEST_F(CommonSkillsTest, ThirstyAttackHealsOnlyWhenItLands) {
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0});
  me.SetHp(100);
  UnitBace& far = Target({0, 0, 9});
  lib.AttackThirsty(&me, &far, skill, para);
  EXPECT_EQ(me.Hp(), 100);
  UnitBace& near = Target({0, 0, 1.5f});
  para.power = 1.5f;
  lib.AttackThirsty(&me, &near, skill, para);
  EXPECT_EQ(me.Hp(), 130);
  EXPECT_EQ(Lost(near), static_cast<int>(1.5f * me.attack));
}

TEST_F(CommonSkillsTest, Bullet3SmallFansThreeMagicMissilesLeftToRight) {
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0}, 30.0f);
  me.attack = 50;
  skill.spellDistance = 8.0f;
  para.power = 1.0f;
  lib.Bullet3Small(&me, nullptr, skill, para);
  const std::vector<BulletBase*> shots = Shots(me);
  ASSERT_EQ(shots.size(), 3u);
  const float yaws[] = {10.0f, 30.0f, 50.0f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(shots[i]->Trans().EulerAngles().y, yaws[i], 1e-3f) << i;
    EXPECT_FLOAT_EQ(shots[i]->attack, 30.0f);
    EXPECT_EQ(shots[i]->damageType, DamageType::magic);
    EXPECT_EQ(shots[i]->bulletType, BulletType::Solo);
    EXPECT_FLOAT_EQ(shots[i]->destroyDis, 8.0f);
    EXPECT_EQ(shots[i]->color, lib.blue);
  }
}

// Fires one of the library's operations with no target.
using Operation = void (*)(CommonSkillsManager&, UnitBace*, Skill&, SkillPara&);

struct ShotCase {
  const char* name;
  Operation operation;
  const char* templateName;
  BulletType type;
  float speed;
  bool collisionDestroy;
  DamageType damageType;
  const char* endEffect;
  const char* hitEffect;
};

class SingleShotTest : public CommonSkillsTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SingleShotTest, FiresOneProjectileFromTheMuzzleAsTabled) {
  const ShotCase& c = GetParam();
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0}, 90.0f);
  engine::GameObject& muzzle = g.world.CreateObject("Muzzle");
  muzzle.Trans().SetPosition({0.5f, 1.1f, 0});
  para.bulletPos = &muzzle.Trans();
  para.power = 2.0f;
  skill.spellDistance = 7.0f;
  c.operation(lib, &me, skill, para);
  const std::vector<BulletBase*> shots = Shots(me);
  ASSERT_EQ(shots.size(), 1u);
  const BulletBase& b = *shots[0];
  EXPECT_EQ(b.Object().Name(), c.templateName);
  EXPECT_EQ(b.bulletType, c.type);
  EXPECT_FLOAT_EQ(b.speed, c.speed);
  EXPECT_EQ(b.collisionDestroy, c.collisionDestroy);
  EXPECT_EQ(b.damageType, c.damageType);
  EXPECT_EQ(b.o_Template, c.endEffect);
  EXPECT_EQ(b.h_Template, c.hitEffect);
  EXPECT_FLOAT_EQ(b.attack, 2.0f * static_cast<float>(me.attack));
  EXPECT_FLOAT_EQ(b.destroyDis, 7.0f);
  EXPECT_EQ(b.color, lib.blue);
  EXPECT_NEAR(b.Trans().Position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.Trans().EulerAngles().y, 90.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SingleShotTest,
    ::testing::Values(ShotCase{"Normal",
                               [](CommonSkillsManager& l, UnitBace* m, Skill& s, SkillPara& p) {
                                 l.BulletNormal(m, nullptr, s, p);
                               },
                               "MissileCircleRed", BulletType::Solo, 10, false, DamageType::attack,
                               "o_MissileRedSmall", ""},
                      ShotCase{"Arrow",
                               [](CommonSkillsManager& l, UnitBace* m, Skill& s, SkillPara& p) {
                                 l.BulletArrow(m, nullptr, s, p);
                               },
                               "ArrowCommon", BulletType::Solo, 20, true, DamageType::attack, "",
                               "h_Hit_blue"},
                      ShotCase{"LineMiddle",
                               [](CommonSkillsManager& l, UnitBace* m, Skill& s, SkillPara& p) {
                                 l.BulletLineMiddle(m, nullptr, s, p);
                               },
                               "MissileConeRedTail", BulletType::Line, 5, false, DamageType::attack,
                               "o_MissileRedMiddle", ""},
                      ShotCase{"AoeLarge",
                               [](CommonSkillsManager& l, UnitBace* m, Skill& s, SkillPara& p) {
                                 l.BulletAoeLarge(m, nullptr, s, p);
                               },
                               "MissileStarRed", BulletType::Aoe, 5, false, DamageType::attack,
                               "o_MissileRedLarge", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonSkillsTest, ChargeDashesAlongTheFacingStrikingWithThePoweredAttack) {
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0});
  UnitBace& foe = Unit(&gm->enemyList, {0.5f, 0, 1.5f});
  skill.spellDistance = 3.0f;
  para.power = 2.0f;
  lib.SkillCharge(&me, nullptr, skill, para);
  EXPECT_TRUE(me.skillMov->start);
  Seconds(0.7f);
  EXPECT_FALSE(me.skillMov->start);
  EXPECT_NEAR(me.Trans().Position().z, 3.0f, 1e-3f);
  EXPECT_EQ(Lost(foe), 2 * me.attack);
}

TEST_F(CommonSkillsTest, FactionColourIsBlueOnlyForThePlayersSide) {
  EXPECT_EQ(lib.FactionColor(Unit(&gm->friendsList, {0, 0, 0})), lib.blue);
  EXPECT_EQ(lib.FactionColor(Unit(&gm->enemyList, {2, 0, 0})), lib.red);
  EXPECT_EQ(lib.FactionColor(Unit(nullptr, {4, 0, 0})), lib.red);
}

TEST_F(CommonSkillsTest, RandomBlinkStaysOnTheGroundWithinFourUnits) {
  UnitBace& me = Unit(&gm->friendsList, {1, 0.5f, 1});
  for (int i = 0; i < 50; ++i) {
    const glm::vec3 before = me.Trans().Position();
    lib.SkillRandomBlink(&me, nullptr, skill, para);
    const glm::vec3 after = me.Trans().Position();
    EXPECT_EQ(after.y, 0.0f);
    EXPECT_LE(glm::distance(glm::vec2(before.x, before.z), glm::vec2(after.x, after.z)), 4.0f);
  }
}

TEST_F(CommonSkillsTest, TreasureDropsHitPointOrManaSpawnAboutEvenly) {
  UnitBace& me = Unit(&gm->enemyList, {0, 0, 0});
  int hp = 0;
  const int draws = 200;
  for (int i = 0; i < draws; ++i) {
    lib.SkillSpawnTreasure(&me, nullptr, skill, para);
    std::vector<engine::GameObject*> roots;
    g.world.GetRoots(roots);
    for (engine::GameObject* o : roots) {
      if (!o->ActiveSelf()) continue;
      if (o->Name() == "HpSpawn") ++hp;
      if (o->Name() == "HpSpawn" || o->Name() == "MpSpawn") ParkInPool(o->Trans());
    }
  }
  EXPECT_GT(hp, draws / 2 - 30);
  EXPECT_LT(hp, draws / 2 + 30);
}

}  // namespace
}  // namespace game::testing
