// Area effects: periodic strikes, the miss report, shape tests, breakable props and the ice
// field; and the dash mover.

#include "adventure/can_break_items.h"
#include "delivery/effects_ice_area.h"
#include "delivery/skill_move_base.h"
#include "delivery_fixture.h"

namespace game::testing {
namespace {

// The strike on entry is the first 10, and each 0.5 s refresh lets the same unit be struck again.
// By 1.2 s that makes 3 strikes, or 30; the refresh at 1.5 s is still ahead. The unit has no
// armour, so the loss equals the amount.
TEST_F(DeliveryTest, AreaStrikesAUnitInsideOncePerLoopTime) {
  UnitBace& owner = Unit(&gm->friendsList, {10, 0, 0});
  UnitBace& foe = Unit(&gm->enemyList, {0.5f, 0, 0});
  EffectsBase& e = Effect("FireFieldRed", {0, 0, 0});
  InitArea(e, &owner, 3.0f, 10, DamageType::magic, DamageRange::no, 0.5f);
  Seconds(0.2f);
  EXPECT_EQ(Lost(foe), 10);  // entered once, not again before the refresh
  Seconds(1.0f);
  EXPECT_EQ(Lost(foe), 30);  // refreshed at 0.5 s and 1.0 s
}

// The owner is the only unit in the world, so nothing can be struck. The two waits bracket the 2 s
// life: at 1.9 s no raise may have come yet, at 2.1 s exactly one, carrying the effect's own
// transform.
TEST_F(DeliveryTest, AreaThatStruckNothingReportsAMissWhenItStops) {
  UnitBace& owner = Unit(&gm->friendsList, {10, 0, 0});
  ShockLog& shocks = WatchShocks(owner);
  EffectsBase& e = Effect("ExpandAura", {0, 0, 0});
  engine::Transform* node = &e.Trans();
  InitArea(e, &owner, 2.0f, 10, DamageType::attack);
  Seconds(1.9f);
  EXPECT_TRUE(e.isAble);
  EXPECT_EQ(shocks.From(node), 0);
  Seconds(0.2f);
  EXPECT_EQ(shocks.From(node), 1);
}

// The chosen unit stands 20 away, far outside the area, and its loss is checked before any physics
// step runs, so the strike must come from Init itself. The 1.2 s that follow cover two 0.5 s loop
// times, which must neither repeat it nor touch the unit standing inside.
TEST_F(DeliveryTest, EffectWithAFixedTargetStrikesItOnceAtSetUpAndNothingElse) {
  UnitBace& owner = Unit(&gm->friendsList, {10, 0, 0});
  UnitBace& chosen = Unit(&gm->enemyList, {20, 0, 0});
  UnitBace& inside = Unit(&gm->enemyList, {0.5f, 0, 0});
  EffectsBase& e = Effect("FireFieldRed", {0, 0, 0});
  e.Init(&owner, nullptr, 2.0f, "", "", "", 0.0f, &chosen, 10, DamageType::magic, "", 0.0f,
         BuffType::minus, 0.0f, 0.0f, 0.0f, DamageRange::no, 0.5f, 0.0f, 0.0f, {}, kNoColor);
  EXPECT_EQ(Lost(chosen), 10);
  Seconds(1.2f);
  EXPECT_EQ(Lost(chosen), 10);
  EXPECT_EQ(Lost(inside), 0);
}

TEST_F(DeliveryTest, AreaAppliesItsBuffToEveryUnitStruck) {
  UnitBace& owner = Unit(&gm->friendsList, {10, 0, 0});
  UnitBace& foe = Unit(&gm->enemyList, {0.5f, 0, 0});
  EffectsBase& e = Effect("ExpandAura", {0, 0, 0});
  // Init is called in full because InitArea passes an empty buff name.
  e.Init(&owner, nullptr, 1.0f, "", "", "", 0.0f, nullptr, 0, DamageType::no, "Slow", 2.0f,
         BuffType::slow, -0.3f, 0.0f, 0.0f, DamageRange::no, 0.0f, 0.0f, 0.0f, {}, kNoColor);
  Seconds(0.2f);
  EXPECT_TRUE(foe.CheckBuff("Slow"));
  EXPECT_EQ(Lost(foe), 0);  // attack 0 deals nothing
}

// One shape with its limits, where the unit stands, and whether it should lose the 10 points.
struct ShapeCase {
  DamageRange range;
  float inner, height;
  glm::vec3 unitAt;
  bool struck;
};

// Each case runs on a new fixture, so no unit or effect carries over from the one before.
class ShapeTest : public DeliveryTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, OnlyUnitsPassingTheShapeAreStruck) {
  const ShapeCase& c = GetParam();
  UnitBace& owner = Unit(&gm->friendsList, {20, 0, 0});
  UnitBace& foe = Unit(&gm->enemyList, c.unitAt);
  EffectsBase& e = Effect("ExpandAura", {0, 0, 0});
  // Radius 5 takes in every position in the table, the farthest being 4 away. A unit left unhurt
  // was therefore turned down by the shape, not missed by the collider.
  e.Object().GetComponent<engine::SphereCollider>()->radius = 5.0f;
  InitArea(e, &owner, 1.0f, 10, DamageType::magic, c.range, 0.0f, c.inner, c.height);
  Seconds(0.3f);
  EXPECT_EQ(Lost(foe), c.struck ? 10 : 0);
}

// The point 3 up is refused by a cylinder of height 1 but struck by a hemisphere given the same
// height. The cone refuses a unit at the centre, within its inner 3, and strikes one at 4.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest,
                         ::testing::Values(ShapeCase{DamageRange::cylinder, 0, 1, {1, 3, 0}, false},
                                           ShapeCase{DamageRange::cylinder, 0, 1, {1, 0, 0}, true},
                                           ShapeCase{
                                               DamageRange::hemisphere, 0, 1, {1, 3, 0}, true},
                                           ShapeCase{DamageRange::cone, 3, 1, {0, 0, 0}, false},
                                           ShapeCase{DamageRange::cone, 3, 1, {4, 0, 0}, true}));

struct PropCase {
  DamageType type;
  int hpLeft;
};

class PropTest : public DeliveryTest, public ::testing::WithParamInterface<PropCase> {};

// With a loop time of 0.3 s, 1.5 s leaves room for several refreshes, yet the prop may lose only
// one point. That point is also independent of the attack of 10, which would otherwise empty it.
TEST_P(PropTest, PropIsStruckOncePerEffectAndOnlyByAttackOrMagic) {
  UnitBace& owner = Unit(&gm->friendsList, {20, 0, 0});
  engine::GameObject& crate = g.world.CreateObject("Crate");
  crate.Trans().SetPosition({1, 0.5f, 0});
  crate.AddComponent<engine::BoxCollider>();
  auto& prop = crate.AddComponent<CanBreakItems>();
  prop.maxhp = prop.hp = 10;
  EffectsBase& e = Effect("ExpandAura", {0, 0, 0});
  InitArea(e, &owner, 2.0f, 10, GetParam().type, DamageRange::no, 0.3f);
  Seconds(1.5f);
  EXPECT_EQ(prop.hp, GetParam().hpLeft);
}

INSTANTIATE_TEST_SUITE_P(Types, PropTest,
                         ::testing::Values(PropCase{DamageType::attack, 9},
                                           PropCase{DamageType::magic, 9},
                                           PropCase{DamageType::poison, 10}));

// The second check falls at 5.5 s, half a second past full growth, so it also shows that the scale
// stops at 1. The last falls at 8.5 s, after the 8 s life.
TEST_F(DeliveryTest, IceFieldGrowsToHalfSizeIn2_5SecondsAndFullSizeIn5) {
  UnitBace& owner = Unit(&gm->friendsList, {20, 0, 0});
  // SetList belongs to the derived class, so the template must carry that class and not just the
  // base.
  auto* ice = dynamic_cast<EffectsIceArea*>(&Effect("IceArea", {0, 0, 0}));
  ASSERT_NE(ice, nullptr);
  auto fields = std::make_shared<IceAreaList>();
  fields->emplace_back(ice);
  ice->SetList(fields);
  InitArea(*ice, &owner, 8.0f, 0, DamageType::no);
  Seconds(2.5f);
  EXPECT_NEAR(ice->Trans().LocalScale().x, 0.5f, 0.01f);
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(ice->Trans().LocalScale().x, 1.0f);
  Seconds(3.0f);  // ended: it left the list
  EXPECT_TRUE(fields->empty());
}

// A distance of 5 at speed 10 takes 0.5 s, so the checks at 0.48 s and 0.52 s bracket the end. The
// foe stands 0.6 to the side, halfway along the path, and a second strike would show as 60.
TEST_F(DeliveryTest, DashCoversItsDistanceAndStrikesEachFoeOnce) {
  UnitBace& runner = Unit(&gm->friendsList, {0, 0, 0});
  UnitBace& foe = Unit(&gm->enemyList, {0.6f, 0, 2.5f});
  runner.skillMov->Init({0, 0, 1}, 5, 10, "", false, false, 30, DamageType::attack, "", "", "", "");
  Seconds(0.48f);
  EXPECT_TRUE(runner.skillMov->start);
  Seconds(0.04f);
  EXPECT_FALSE(runner.skillMov->start);
  EXPECT_NEAR(runner.Trans().Position().z, 5.0f, 1e-3f);
  EXPECT_EQ(Lost(foe), 30);
}

TEST_F(DeliveryTest, DashStopsAtAnObstacleUnlessItPassesThrough) {
  for (const bool through : {false, true}) {
    UnitBace& runner = Unit(&gm->friendsList, {through ? 20.0f : 0.0f, 0, 0});
    engine::GameObject& wall = Wall(2.0f);
    runner.skillMov->Init({0, 0, 1}, 5, 10, "", false, through, 0, DamageType::no, "", "", "", "");
    // Longer than the 0.5 s a full dash needs, so a runner short of 4.9 was stopped and is not
    // still on its way.
    Seconds(0.6f);
    EXPECT_EQ(runner.Trans().Position().z > 4.9f, through) << "through " << through;
    g.world.Destroy(wall);
  }
}

}  // namespace
}  // namespace game::testing
