// The family's own attacks and the forwarding of the shared ones, seen through what they put
// into the world: the projectile's set-up and colour, and the caster's dash.

#include <gtest/gtest.h>

#include <string>

#include "delivery/bullet_base.h"
#include "delivery/skill_move_base.h"
#include "kits/common_skills_manager.h"
#include "platform/physics/collider.h"
#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

class FamilyAttacksTest : public ::testing::Test {
 protected:
  void SetUp() override { game.CreateManagers(); }

  // A unit of `kind` on `side` at the origin facing +z, with its attack run once.
  UnitBace& Attack(const char* kind, const ColliderList& side) {
    UnitBace& unit = game.TakeUnit(kind, 0, &side);
    unit.Trans().SetPosition({0.0f, 0.0f, 0.0f});
    unit.Trans().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Skill& attack = *unit.skills.attack;
    SkillPara para;
    attack.skill(&unit, nullptr, attack, para);
    return unit;
  }

  // The projectile registered last for the side whose registry is `bullets`.
  BulletBase* NewestBullet(const ColliderList& bullets) {
    if (bullets.empty()) return nullptr;
    engine::Collider* col = bullets.back().Get();
    return col ? col->Object().GetComponent<BulletBase>() : nullptr;
  }

  GameWorld game;
};

// Archers and scouts tint their arrows by side; crossbow bolts keep the template's colour.
TEST_F(FamilyAttacksTest, ArrowColoursBySideExceptCrossbowBolts) {
  GameManager& gm = game.Gm();
  const CommonSkillsManager& common = CommonSkillsManager::Instance();
  struct Case {
    const char* kind;
    bool friendly;
    bool tinted;
  };
  for (const Case& c :
       {Case{"KingdomArcher", true, true}, Case{"KingdomArcher", false, true},
        Case{"KingdomScout", true, true}, Case{"KingdomScout", false, true},
        Case{"KingdomCrossbowman", true, false}, Case{"KingdomCrossbowman", false, false}}) {
    SCOPED_TRACE(std::string(c.kind) + (c.friendly ? " friend" : " enemy"));
    UnitBace& unit = Attack(c.kind, c.friendly ? gm.friendsList : gm.enemyList);
    BulletBase* arrow = NewestBullet(c.friendly ? gm.friendsBulletsList : gm.enemyBulletsList);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Object().Name().find(gm.GameConf.bullets.ArrowCommon), 0u);
    EXPECT_EQ(arrow->owner.Get(), &unit);
    EXPECT_EQ(arrow->bulletType, BulletType::Solo);
    EXPECT_FLOAT_EQ(arrow->speed, c.friendly ? 20.0f : 10.0f);  // enemies' fly at half speed
    EXPECT_FLOAT_EQ(arrow->destroyDis, unit.skills.attack->spellDistance);
    EXPECT_TRUE(arrow->collisionDestroy);
    EXPECT_EQ(arrow->damageType, DamageType::attack);
    EXPECT_EQ(arrow->h_Template, gm.GameConf.h_Effects.h_Hit_blue);
    const glm::vec4 expected =
        !c.tinted ? arrow->defaultColor : (c.friendly ? common.blue : common.red);
    EXPECT_EQ(arrow->color, expected);
  }
}

// The flame dash: a level line flame of magic damage over the attack's range, and the caster
// running 3 units forward behind it without striking anything itself. On the player's side, so
// that the flame keeps its full speed.
TEST_F(FamilyAttacksTest, FlameDashersRunBehindTheirFlame) {
  GameManager& gm = game.Gm();
  for (const char* kind : {"SkeletonIceWarrior", "SkeletonLithingArcher"}) {
    SCOPED_TRACE(kind);
    UnitBace& unit = Attack(kind, gm.friendsList);
    BulletBase* flame = NewestBullet(gm.friendsBulletsList);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->Object().Name().find(gm.GameConf.bullets.DarkFlame), 0u);
    EXPECT_EQ(flame->bulletType, BulletType::Line);
    EXPECT_EQ(flame->damageType, DamageType::magic);
    EXPECT_FLOAT_EQ(flame->speed, 5.0f);
    EXPECT_FLOAT_EQ(flame->destroyDis, 3.0f);
    EXPECT_FALSE(flame->collisionDestroy);
    EXPECT_EQ(flame->i_Template, gm.GameConf.i_Effects.i_DarkFlame);
    EXPECT_EQ(flame->h_Template, gm.GameConf.i_Effects.i_DarkFlame);
    EXPECT_EQ(flame->o_Template, gm.GameConf.o_Effects.o_DarkFlame_small);
    EXPECT_FLOAT_EQ(flame->Trans().LocalEulerAngles().x, 0.0f);

    ASSERT_TRUE(unit.skillMov);
    EXPECT_TRUE(unit.skillMov->start);
    EXPECT_FLOAT_EQ(unit.skillMov->attack, 0.0f);
    EXPECT_EQ(unit.skillMov->damageType, DamageType::no);
    game.Run(1.5f);
    EXPECT_FALSE(unit.skillMov->start);
    EXPECT_NEAR(unit.Trans().Position().z, 3.0f, 0.25f);
    EXPECT_NEAR(unit.Trans().Position().x, 0.0f, 0.01f);
    unit.SetGroup(nullptr);
    unit.DestroyByPool();
  }
}

// The shared operations run through the kind: a dragon head's missile and a spearman's charge.
TEST_F(FamilyAttacksTest, SharedOperationsRunThroughTheKind) {
  GameManager& gm = game.Gm();
  Attack("DragonHead", gm.enemyList);
  BulletBase* missile = NewestBullet(gm.enemyBulletsList);
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->Object().Name().find(gm.GameConf.bullets.MissileCircleRed), 0u);
  EXPECT_FLOAT_EQ(missile->destroyDis, 1.5f);  // the default range the dragon head keeps

  UnitBace& spearman = Attack("KingdomSpearman", gm.enemyList);
  ASSERT_TRUE(spearman.skillMov);
  EXPECT_TRUE(spearman.skillMov->start);
  EXPECT_FLOAT_EQ(spearman.skillMov->stopDis, 3.0f);
  EXPECT_EQ(spearman.skillMov->damageType, DamageType::attack);
}

}  // namespace
}  // namespace game
