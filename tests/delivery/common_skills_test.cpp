// The common skill library: the melee facing and reach tests, the thirsty heal, every projectile
// and area operation as tabled, the dashes, the blinks, faction colours, the weapon sound and the
// treasure drop.

#include "kits/common_skills_manager.h"

#include <cmath>

#include "core/ef_audio.h"
#include "delivery/skill_move_base.h"
#include "delivery_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/navigation.h"

namespace game::testing {
namespace {

// Each test gets a fresh skill and para, but within one test they keep their values from call to
// call, so the loops below set again whatever must differ between passes.
class CommonSkillsTest : public DeliveryTest {
 protected:
  CommonSkillsManager& lib = CommonSkillsManager::Instance();
  Skill skill;
  SkillPara para;

  // A target whose box is 1 unit across, so its body radius towards the caster is exactly 0.5.
  UnitBace& Target(const glm::vec3& at) {
    // The scale is set to 1 first so that the box size below is the size in the world: a width of
    // 1 gives the half width of 0.5.
    UnitBace& t = Unit(&gm->enemyList, at);
    t.Trans().SetLocalScale(glm::vec3(1.0f));
    t.Object().GetComponent<engine::BoxCollider>()->size = {1.0f, 1.8f, 1.0f};
    return t;
  }
  // Active projectiles of the owner, in the order they were taken.
  std::vector<BulletBase*> Shots(const UnitBace& owner) {
    // Only root objects are searched. Copies parked in the pool hang below the pool's root, and
    // the active and owner tests leave out whatever else is lying in the scene.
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
  // The angle is measured from +z, where an unturned unit faces, towards +x. At 89.9 degrees the z
  // part is only about 0.0017, still just in front; at 180 degrees the target stands right behind.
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
  // Centres are 2.5 apart and the body takes up 0.5, which leaves 2.5 - 0.5 = 2.0 to bridge. A
  // reach of 1.999 must miss and 2.0 must land, so the limit itself counts as within reach.
  me.attackDistance = 1.999f;
  lib.AttackNormal(&me, &t, skill, para);
  EXPECT_EQ(Lost(t), 0);
  EXPECT_EQ(g.world.FindRoot("h_Hit_blue"), nullptr) << "a miss shows no hit";
  me.attackDistance = 2.0f;
  lib.AttackNormal(&me, &t, skill, para);
  EXPECT_EQ(Lost(t), me.attack);
  const engine::GameObject* spark = g.world.FindRoot("h_Hit_blue");
  ASSERT_NE(spark, nullptr);
  // The hit effect belongs at the target's own hit point and not at its feet, so the marker must
  // exist before the two positions can be compared.
  ASSERT_TRUE(t.beHitPos.Get());
  EXPECT_NEAR(glm::distance(spark->Trans().Position(), t.beHitPos.Get()->Trans().Position()), 0.0f,
              1e-4f);
}

TEST_F(CommonSkillsTest, ThirstyAttackHealsOnlyWhenItLands) {
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0});
  // Starting at 100 leaves room for the whole heal of 30 to show. The first target, 9 units away,
  // is out of reach, and the hit points must then stay as they are.
  me.SetHp(100);
  UnitBace& far = Target({0, 0, 9});
  lib.AttackThirsty(&me, &far, skill, para);
  EXPECT_EQ(me.Hp(), 100);
  UnitBace& near = Target({0, 0, 1.5f});
  para.power = 1.5f;
  lib.AttackThirsty(&me, &near, skill, para);
  EXPECT_EQ(me.Hp(), 130);
  // Damage is taken in whole points, so the expected value drops any fraction left by the power of
  // 1.5.
  EXPECT_EQ(Lost(near), static_cast<int>(1.5f * me.attack));
}

TEST_F(CommonSkillsTest, Bullet3SmallFansThreeMagicMissilesLeftToRight) {
  // The caster is turned by 30 degrees so that the fan is shown to follow its facing: 30 - 20, 30
  // and 30 + 20 give the yaws 10, 30 and 50.
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0}, 30.0f);
  me.attack = 50;
  engine::GameObject& muzzle = g.world.CreateObject("Muzzle");
  muzzle.Trans().SetPosition({0.4f, 1.2f, 0.3f});
  para.bulletPos = &muzzle.Trans();
  skill.spellDistance = 8.0f;
  // The second pass shows that the power scales the whole sum and not just one part: (10 + 20) x 1
  // = 30, then (10 + 20) x 2 = 60.
  for (const float power : {1.0f, 2.0f}) {
    SCOPED_TRACE(power);
    para.power = power;
    lib.Bullet3Small(&me, nullptr, skill, para);
    // No time has passed since the call, so the projectiles still stand at the muzzle, and their
    // order is the order of firing.
    const std::vector<BulletBase*> shots = Shots(me);
    ASSERT_EQ(shots.size(), 3u);
    const float yaws[] = {10.0f, 30.0f, 50.0f};
    for (size_t i = 0; i < 3; ++i) {
      const BulletBase& b = *shots[i];
      EXPECT_EQ(b.Object().Name(), "MissileCircleRed");
      EXPECT_NEAR(b.Trans().EulerAngles().y, yaws[i], 1e-3f) << i;
      EXPECT_NEAR(glm::distance(b.Trans().Position(), muzzle.Trans().Position()), 0.0f, 1e-4f);
      EXPECT_FLOAT_EQ(b.attack, 30.0f * power);  // (10 + 0.4 x 50) x power
      EXPECT_EQ(b.damageType, DamageType::magic);
      EXPECT_EQ(b.bulletType, BulletType::Solo);
      EXPECT_FLOAT_EQ(b.speed, 10.0f);
      EXPECT_FALSE(b.collisionDestroy);
      EXPECT_FLOAT_EQ(b.destroyDis, 8.0f);
      EXPECT_EQ(b.i_Template, "");
      EXPECT_EQ(b.o_Template, "o_MissileRedSmall");
      EXPECT_EQ(b.h_Template, "");
      EXPECT_EQ(b.color, lib.blue);
    }
    // The three shots must be gone before the next power is tried, or the search would find six.
    // Their return to the pool is not immediate, so a little time has to run as well.
    for (BulletBase* b : shots) b->DestroyByPool(nullptr);
    Seconds(0.2f);  // parked
  }
}

// Fires one of the library's operations with no target.
using Operation = void (*)(CommonSkillsManager&, UnitBace*, Skill&, SkillPara&);

struct ShotCase {
  // It also becomes the ending of the generated test's name, so it must be unique in the table and
  // made of letters, digits or underscores.
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing; each
  // passes a null target on to the library.
  Operation operation;
  const char* templateName;
  BulletType type;
  float speed;  // as given; enemy projectiles fly at half of it
  bool collisionDestroy;
  DamageType damageType;
  const char* startEffect;
  const char* endEffect;
  const char* hitEffect;
  bool fromMuzzle;  // else from the caster's own position, flying level
};

class SingleShotTest : public CommonSkillsTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SingleShotTest, FiresOneProjectileAsTabled) {
  const ShotCase& c = GetParam();
  for (const bool friendly : {true, false}) {
    SCOPED_TRACE(friendly ? "friend" : "enemy");
    // The two sides stand 10 units apart, and each pass makes its own caster and muzzle, so the
    // second pass reads nothing left by the first.
    const glm::vec3 at(friendly ? 0.0f : 10.0f, 0.0f, 0.0f);
    UnitBace& me = Unit(friendly ? &gm->friendsList : &gm->enemyList, at, 90.0f);
    me.Trans().SetEulerAngles({10.0f, 90.0f, 0.0f});  // leaning: a level shot drops the tilt
    engine::GameObject& muzzle = g.world.CreateObject("Muzzle");
    muzzle.Trans().SetPosition(at + glm::vec3(0.5f, 1.1f, 0));
    para.bulletPos = &muzzle.Trans();
    para.power = 2.0f;
    skill.spellDistance = 7.0f;
    c.operation(lib, &me, skill, para);
    const std::vector<BulletBase*> shots = Shots(me);
    ASSERT_EQ(shots.size(), 1u);
    const BulletBase& b = *shots[0];
    EXPECT_EQ(b.Object().Name(), c.templateName);
    EXPECT_EQ(b.bulletType, c.type);
    // The table holds the speed handed to the projectile. An arrow listed with 20 therefore flies
    // at 20 for the player's side and at 10 for enemies.
    EXPECT_FLOAT_EQ(b.speed, friendly ? c.speed : c.speed / 2);
    EXPECT_EQ(b.collisionDestroy, c.collisionDestroy);
    EXPECT_EQ(b.damageType, c.damageType);
    EXPECT_EQ(b.i_Template, c.startEffect);
    EXPECT_EQ(b.o_Template, c.endEffect);
    EXPECT_EQ(b.h_Template, c.hitEffect);
    EXPECT_FALSE(b.o_TemplateStay);
    EXPECT_FALSE(b.target);
    EXPECT_FLOAT_EQ(b.damageAttenuation, 0.0f);
    EXPECT_FLOAT_EQ(b.waitTime, 0.0f);
    EXPECT_FALSE(b.groupDamageList);
    EXPECT_FLOAT_EQ(b.attack, 2.0f * static_cast<float>(me.attack));
    EXPECT_FLOAT_EQ(b.destroyDis, 7.0f);
    EXPECT_EQ(b.color, friendly ? lib.blue : lib.red);
    // The muzzle is half a unit to the side and 1.1 above the caster, far beyond the tolerance, so
    // a shot from the wrong starting point is noticed.
    const glm::vec3 from = c.fromMuzzle ? muzzle.Trans().Position() : at;
    EXPECT_NEAR(glm::distance(b.Trans().Position(), from), 0.0f, 1e-4f);
    // The muzzle object was never turned, so a yaw of 90 can only come from the caster. The
    // caster's tilt of 10 is kept by shots from the muzzle and dropped by the one fired from its
    // own position.
    EXPECT_NEAR(b.Trans().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(b.Trans().EulerAngles().x, c.fromMuzzle ? 10.0f : 0.0f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SingleShotTest,
    ::testing::Values(ShotCase{"Normal",
                               [](CommonSkillsManager& l, UnitBace* m, Skill& s, SkillPara& p) {
                                 l.BulletNormal(m, nullptr, s, p);
                               },
                               "MissileCircleRed", BulletType::Solo, 10, false, DamageType::attack,
                               "", "o_MissileRedSmall", "", true},
                      ShotCase{"Arrow",
                               [](CommonSkillsManager& l, UnitBace* m, Skill& s, SkillPara& p) {
                                 l.BulletArrow(m, nullptr, s, p);
                               },
                               "ArrowCommon", BulletType::Solo, 20, true, DamageType::attack, "",
                               "", "h_Hit_blue", true},
                      ShotCase{"LineMiddle",
                               [](CommonSkillsManager& l, UnitBace* m, Skill& s, SkillPara& p) {
                                 l.BulletLineMiddle(m, nullptr, s, p);
                               },
                               "MissileConeRedTail", BulletType::Line, 5, false, DamageType::attack,
                               "", "o_MissileRedMiddle", "", true},
                      ShotCase{"AoeLarge",
                               [](CommonSkillsManager& l, UnitBace* m, Skill& s, SkillPara& p) {
                                 l.BulletAoeLarge(m, nullptr, s, p);
                               },
                               "MissileStarRed", BulletType::Aoe, 5, false, DamageType::attack, "",
                               "o_MissileRedLarge", "", true},
                      ShotCase{"ChargeBullet",
                               [](CommonSkillsManager& l, UnitBace* m, Skill& s, SkillPara& p) {
                                 // This is the one row that starts at the caster's own position,
                                 // has a start effect and deals magic damage. The same operation
                                 // also sets the caster moving, which has its own test below.
                                 l.SkillChargeBullet(m, nullptr, s, p);
                               },
                               "MissileConeRedTail", BulletType::Line, 5, false, DamageType::magic,
                               "i_DarkFlame", "o_MissileRedMiddle", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonSkillsTest, ChargeDashesAlongTheFacingStrikingWithThePoweredAttack) {
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0});
  // The foe stands half a unit beside the line of the dash, so it is struck in passing and does
  // not have to be the target, which is null here.
  UnitBace& foe = Unit(&gm->enemyList, {0.5f, 0, 1.5f});
  skill.spellDistance = 3.0f;
  para.power = 2.0f;
  lib.SkillCharge(&me, nullptr, skill, para);
  EXPECT_TRUE(me.skillMov->start);
  EXPECT_FLOAT_EQ(me.skillMov->speed, 5.0f);
  EXPECT_FALSE(me.skillMov->canThrough);
  EXPECT_EQ(me.skillMov->h_Template, "h_Hit_blue");
  EXPECT_EQ(me.skillMov->s_Template, "");
  EXPECT_EQ(me.skillMov->o_Template, "");
  // 3 units at speed 5 take 0.6 s, so after 0.7 s the dash has ended by itself. The position then
  // shows that it stopped at the spell distance and did not run on.
  Seconds(0.7f);
  EXPECT_FALSE(me.skillMov->start);
  EXPECT_NEAR(me.Trans().Position().z, 3.0f, 1e-3f);
  EXPECT_EQ(Lost(foe), 2 * me.attack);
}

TEST_F(CommonSkillsTest, ChargeBulletRunsBehindItsMissileWithoutStriking) {
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0});
  UnitBace& foe = Unit(&gm->enemyList, {0.5f, 0, 1.5f});
  skill.spellDistance = 3.0f;
  lib.SkillChargeBullet(&me, nullptr, skill, para);
  ASSERT_TRUE(me.skillMov->start);
  // The dash is given no attack and no damage type because the missile ahead of it does the
  // striking. Both cover 3 units at speed 5, and the foe's loss of exactly one attack shows that
  // only one of them hurt it.
  EXPECT_FLOAT_EQ(me.skillMov->attack, 0.0f);
  EXPECT_EQ(me.skillMov->damageType, DamageType::no);
  EXPECT_FLOAT_EQ(me.skillMov->speed, 5.0f);
  EXPECT_FLOAT_EQ(me.skillMov->stopDis, 3.0f);
  EXPECT_EQ(me.skillMov->h_Template, "");
  Seconds(0.7f);
  EXPECT_FALSE(me.skillMov->start);
  EXPECT_NEAR(me.Trans().Position().z, 3.0f, 1e-3f);
  EXPECT_EQ(Lost(foe), me.attack) << "the missile strikes once, the dash not at all";
}

// An operation of the library called with a target, through a plain function.
using Member = void (CommonSkillsManager::*)(UnitBace*, UnitBace*, Skill&, SkillPara&);
using Targeted = void (*)(CommonSkillsManager&, UnitBace*, UnitBace*, Skill&, SkillPara&);
// The operation is a template argument and not a captured value, so each use makes an ordinary
// function whose address fits the tables of Targeted pointers.
template <Member M>
void Call(CommonSkillsManager& l, UnitBace* my, UnitBace* target, Skill& s, SkillPara& p) {
  (l.*M)(my, target, s, p);
}

// The three blasts, each found by its template among the active effects of the caster.

struct AreaCase {
  const char* name;
  Targeted operation;
  const char* templateName;
  bool atTarget;  // else at the caster
  const char* hitEffect;
  const char* clip;
  DamageType damageType;
  DamageRange range;
  float rangeHeight;
  float yaw;  // the effect's own turn: the caster's, the target's or the template's
};

TEST_F(CommonSkillsTest, AreaOperationsSetUpTheirEffectAsTabled) {
  // The yaws tell where each effect takes its turn from, as the caster faces 60 and the target
  // -45: the cleave follows the caster, the far circle the target, and the shake keeps its
  // template's 0.
  const AreaCase cases[] = {
      {"AreaShake", &Call<&CommonSkillsManager::SkillAreaShake>, "ExpandAura", false, "h_Hit_blue",
       "", DamageType::attack, DamageRange::cylinder, 0.5f, 0.0f},
      {"FarCircleArea", &Call<&CommonSkillsManager::SkillFarCircleArea>, "FireBlast", true, "",
       "MagicBurst", DamageType::magic, DamageRange::no, 0.0f, -45.0f},
      {"ShortCleave", &Call<&CommonSkillsManager::SkillShortCleave>, "StarCleave", false,
       "h_Slash_red", "", DamageType::magic, DamageRange::no, 0.0f, 60.0f},
  };
  float x = 0.0f;
  for (const AreaCase& c : cases) {
    for (const bool friendly : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (friendly ? " friend" : " enemy"));
      x += 20.0f;  // apart, so that no blast reaches another case's units
      UnitBace& me = Unit(friendly ? &gm->friendsList : &gm->enemyList, {x, 0, 0}, 60.0f);
      UnitBace& target = Unit(friendly ? &gm->enemyList : &gm->friendsList, {x, 0, 6}, -45.0f);
      // A copy is taken only to read the lifetime set in the template, then parked again before
      // the operation runs. The operation may well be handed this very copy.
      engine::Transform* fresh = PoolManager::Instance().GetObj(c.templateName);
      const float templateLife = fresh->Object().GetComponent<EffectsBase>()->destroyTime;
      ParkInPool(*fresh);
      para.power = 2.0f;
      c.operation(lib, &me, &target, skill, para);

      EffectsBase* e = nullptr;
      std::vector<engine::GameObject*> roots;
      g.world.GetRoots(roots);
      for (engine::GameObject* o : roots) {
        auto* eff = o->GetComponent<EffectsBase>();
        // Effects of earlier cases can still be active, so the template name alone is not enough;
        // the owner ties the effect to this pass.
        if (eff && o->ActiveSelf() && o->Name() == c.templateName && eff->owner.Get() == &me) {
          e = eff;
        }
      }
      ASSERT_NE(e, nullptr);
      const glm::vec3 at = (c.atTarget ? target : me).Trans().Position();
      EXPECT_NEAR(glm::distance(e->Trans().Position(), at), 0.0f, 1e-4f);
      // Angles are read back between 0 and 360, so the table's -45 is compared as 315.
      EXPECT_NEAR(e->Trans().EulerAngles().y, c.yaw < 0 ? c.yaw + 360.0f : c.yaw, 1e-3f);
      EXPECT_FLOAT_EQ(e->attack, 2.0f * static_cast<float>(me.attack));
      EXPECT_EQ(e->damageType, c.damageType);
      EXPECT_EQ(e->h_Template, c.hitEffect);
      EXPECT_EQ(e->o_Template, "");
      EXPECT_EQ(e->clip, c.clip);
      EXPECT_EQ(e->range, c.range);
      EXPECT_FLOAT_EQ(e->rangeHeight, c.rangeHeight);
      EXPECT_FLOAT_EQ(e->rangeInnerRadius, 0.0f);
      EXPECT_FLOAT_EQ(e->loopTime, 0.0f);
      EXPECT_FLOAT_EQ(e->waitTime, 0.0f);
      EXPECT_EQ(e->buffAdd, "");
      // Even the far circle, which is placed at the target, keeps no link to it: the target only
      // gives the position and the turn.
      EXPECT_FALSE(e->target);
      EXPECT_FALSE(e->upDataDamege);
      EXPECT_FLOAT_EQ(e->destroyTime, templateLife) << "the template's own timing";
      EXPECT_EQ(e->color, friendly ? lib.blue : lib.red);
    }
  }
}

TEST_F(CommonSkillsTest, BlinkHopsAndTurnsToTheTarget) {
  UnitBace& me = Unit(&gm->friendsList, {0, 0, 0});
  lib.SkillBlink(&me, nullptr, skill, para);
  EXPECT_EQ(me.Trans().Position(), glm::vec3(0, 0, 0)) << "no target: no hop";

  // The hop leans by the offset to the target read as Euler degrees; it lands on the floor.
  UnitBace& target = Target({3, 0, 4});
  // The offset is (-3, 0, -4), so the hop is tilted by 3 degrees and covers 2 x cos 3 = about
  // 1.997 units along the floor once the height is set to 0. It must be worked out before the
  // call, which moves the caster.
  const glm::vec3 d = me.Trans().Position() - target.Trans().Position();
  glm::vec3 expected = me.Trans().Position() +
                       engine::Transform::FromEuler(d) * me.Trans().Rotation() * glm::vec3(0, 0, 2);
  expected.y = 0.0f;
  lib.SkillBlink(&me, &target, skill, para);
  EXPECT_NEAR(glm::distance(me.Trans().Position(), expected), 0.0f, 1e-4f);
  EXPECT_EQ(me.Trans().Position().y, 0.0f);
  EXPECT_NEAR(glm::length(me.Trans().Position()), 2.0f, 0.01f) << "a hop of about 2 units";
  Seconds(1.0f);
  // Height is left out since only the turn on the floor matters. A dot product above 0.99 means
  // facing within about 8 degrees of the target.
  glm::vec3 toward = target.Trans().Position() - me.Trans().Position();
  toward.y = 0.0f;
  EXPECT_GT(glm::dot(me.Trans().Forward(), glm::normalize(toward)), 0.99f);
}

// Far from its target and not facing it, the hop leans steeply; on a scene with a navigation
// mesh it still lands on the floor and the mesh, and a hop past the mesh's edge stops on it.
TEST_F(CommonSkillsTest, BlinksLandOnTheFloorAndTheMesh) {
  g.BuildNavigation();
  const engine::Navigation& mesh = g.world.Get<engine::Navigation>();
  struct Case {
    glm::vec3 from, targetAt;
    float yaw;
  };
  // The first caster looks along +z with its target 8.5 units off along +x, so the offset becomes
  // a lean of 8.5 degrees. The second stands at z 9.5 with its back to the target, and its hop
  // heads for about 11.5, over the edge.
  const Case cases[] = {{{1, 0, 5}, {9.5f, 0, 5}, 0.0f}, {{5, 0, 9.5f}, {5, 0, 0.5f}, 0.0f}};
  for (const Case& c : cases) {
    UnitBace& me = Unit(&gm->friendsList, c.from, c.yaw);
    UnitBace& target = Target(c.targetAt);
    lib.SkillBlink(&me, &target, skill, para);
    const glm::vec3 at = me.Trans().Position();
    EXPECT_EQ(at.y, 0.0f);
    engine::NavHit hit;
    // The search accepts a point up to 1 unit away, so finding one is not enough; the distance
    // must be almost 0 for the caster to stand on the mesh itself.
    ASSERT_TRUE(mesh.SamplePosition(at, 1.0f, -1, hit));
    EXPECT_LT(hit.distance, 0.01f) << "on the mesh";
    // Both units leave their lists so that the next case does not count them among its own.
    target.SetGroup(nullptr);
    me.SetGroup(nullptr);
  }
  UnitBace& edge = Unit(&gm->friendsList, {9.5f, 0, 0.5f});
  // The direction is random, so one hop proves little. The unit starts near a corner and goes on
  // from wherever the last hop ended, which gives many tries at crossing the edge.
  for (int i = 0; i < 30; ++i) {
    lib.SkillRandomBlink(&edge, nullptr, skill, para);
    engine::NavHit hit;
    ASSERT_TRUE(mesh.SamplePosition(edge.Trans().Position(), 1.0f, -1, hit));
    EXPECT_LT(hit.distance, 0.01f) << "the random blink stays on the mesh too";
  }
}

// Every operation plays the caster's weapon sound, also when it stops for want of a target.
TEST_F(CommonSkillsTest, EveryOperationPlaysTheWeaponSoundFirst) {
  const std::pair<const char*, Targeted> operations[] = {
      {"AttackNormal", &Call<&CommonSkillsManager::AttackNormal>},
      {"AttackThirsty", &Call<&CommonSkillsManager::AttackThirsty>},
      {"BulletNormal", &Call<&CommonSkillsManager::BulletNormal>},
      {"BulletArrow", &Call<&CommonSkillsManager::BulletArrow>},
      {"Bullet3Small", &Call<&CommonSkillsManager::Bullet3Small>},
      {"BulletLineMiddle", &Call<&CommonSkillsManager::BulletLineMiddle>},
      {"BulletAoeLarge", &Call<&CommonSkillsManager::BulletAoeLarge>},
      {"SkillBlink", &Call<&CommonSkillsManager::SkillBlink>},
      {"SkillRandomBlink", &Call<&CommonSkillsManager::SkillRandomBlink>},
      {"SkillCharge", &Call<&CommonSkillsManager::SkillCharge>},
      {"SkillChargeBullet", &Call<&CommonSkillsManager::SkillChargeBullet>},
      {"SkillSpawnTreasure", &Call<&CommonSkillsManager::SkillSpawnTreasure>},
      {"SkillAreaShake", &Call<&CommonSkillsManager::SkillAreaShake>},
      {"SkillFarCircleArea", &Call<&CommonSkillsManager::SkillFarCircleArea>},
      {"SkillShortCleave", &Call<&CommonSkillsManager::SkillShortCleave>},
  };
  // The search below goes by clip, so the sound must really exist: a null clip here could match
  // players that have none.
  const engine::AudioClip* sound = engine::SoundLibrary::Instance().Find("WaterDown");
  ASSERT_NE(sound, nullptr);
  float x = 0.0f;
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    // Each caster stands 20 units from the last, so the shots and blasts of one operation stay
    // away from the next caster.
    UnitBace& me = Unit(&gm->enemyList, {x += 20.0f, 0, 0});
    me.weaponAudio = "WaterDown";
    operation(lib, &me, nullptr, skill, para);
    int playing = 0;
    std::vector<engine::GameObject*> roots;
    g.world.GetRoots(roots);
    for (engine::GameObject* o : roots) {
      auto* player = o->GetComponent<EFAudio>();
      if (!player || !o->ActiveSelf() || player->audioSource->clip != sound) continue;
      ++playing;
      // Parking the player keeps it out of the next operation's count. The list of roots is a
      // copy, so moving objects while walking through it does no harm.
      ParkInPool(o->Trans());
    }
    EXPECT_EQ(playing, 1);
  }
}

TEST_F(CommonSkillsTest, FactionColourIsBlueOnlyForThePlayersSide) {
  EXPECT_EQ(lib.FactionColor(Unit(&gm->friendsList, {0, 0, 0})), lib.blue);
  EXPECT_EQ(lib.FactionColor(Unit(&gm->enemyList, {2, 0, 0})), lib.red);
  // A unit that belongs to no list is not on the player's side, so it gets red as well.
  EXPECT_EQ(lib.FactionColor(Unit(nullptr, {4, 0, 0})), lib.red);
}

TEST_F(CommonSkillsTest, RandomBlinkStaysOnTheGroundWithinFourUnits) {
  // The start is half a unit above the ground, so the first blink has to bring the unit down and
  // not merely keep its height.
  UnitBace& me = Unit(&gm->friendsList, {1, 0.5f, 1});
  for (int i = 0; i < 50; ++i) {
    const glm::vec3 before = me.Trans().Position();
    lib.SkillRandomBlink(&me, nullptr, skill, para);
    const glm::vec3 after = me.Trans().Position();
    EXPECT_EQ(after.y, 0.0f);
    // Only x and z are compared, because the drop from 0.5 to 0 in the first blink is not part of
    // the hop. The start moves along with the unit, so the limit holds for each blink and not for
    // the whole walk.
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
      // The drop is nobody's: it has no owner, deals no damage and keeps its default colour in
      // place of a side's. What it leaves at its end must match its kind, HPoint for HpSpawn and
      // MPoint for the other.
      if (auto* e = o->GetComponent<EffectsBase>(); e && o->Name().ends_with("Spawn")) {
        EXPECT_EQ(e->o_Template, o->Name() == "HpSpawn" ? "HPoint" : "MPoint");
        EXPECT_FALSE(e->owner);
        EXPECT_FLOAT_EQ(e->attack, 0.0f);
        EXPECT_EQ(e->color, e->defaultColor);
      }
      // The drop is parked before the next draw, or an HpSpawn still active would be counted again
      // in every later pass.
      if (o->Name() == "HpSpawn" || o->Name() == "MpSpawn") ParkInPool(o->Trans());
    }
  }
  // An even draw gives 100 of 200 with a spread of about 7, so the allowed 71 to 129 lies some
  // four spreads to either side and chance alone will hardly ever fail the test.
  EXPECT_GT(hp, draws / 2 - 30);
  EXPECT_LT(hp, draws / 2 + 30);
}

}  // namespace
}  // namespace game::testing
