// Projectiles: speed by side, the three contact kinds, volleys, scenery, the miss report, the
// Aoe end effect and the allocation-free flight.

#include "delivery_fixture.h"
#include "platform/util/alloc_counter.h"

namespace game::testing {
namespace {

// The shot is given speed 20 and one step stands for 0.03 s: 20 x 0.03 = 0.6 units for the
// player's side, and 10 x 0.03 = 0.3 at the halved speed of enemies.
struct SpeedCase {
  bool enemySide;
  float expectedStep;
};

class BulletSpeedTest : public DeliveryTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BulletSpeedTest, OneStepCoversSpeedTimesLoopTimeHalvedForEnemies) {
  UnitBace& owner = Unit(GetParam().enemySide ? &gm->enemyList : &gm->friendsList, {20, 0, 0});
  BulletBase& b = Shoot(&owner, BulletType::Solo, 10, 20, 0, {0, 1, 0});
  g.world.Frame(0.01f);  // the first step runs at once (no wait), the next after 0.03 s
  EXPECT_NEAR(b.Trans().Position().z, GetParam().expectedStep, 1e-4f);
  EXPECT_NEAR(b.dis, GetParam().expectedStep, 1e-4f);
  const ColliderList& registry =
      GetParam().enemySide ? gm->enemyBulletsList : gm->friendsBulletsList;
  EXPECT_TRUE(registry.Holds(b.col.Get()));
}

INSTANTIATE_TEST_SUITE_P(Sides, BulletSpeedTest,
                         ::testing::Values(SpeedCase{true, 0.3f}, SpeedCase{false, 0.6f}));

TEST_F(DeliveryTest, LineProjectileStrikesEveryEnemyOnceAndEndsAtItsRange) {
  UnitBace& owner = Unit(&gm->friendsList, {0, 0, -2});
  std::vector<UnitBace*> foes = {&Unit(&gm->enemyList, {0, 0, 3}), &Unit(&gm->enemyList, {0, 0, 6}),
                                 &Unit(&gm->enemyList, {0, 0, 9})};
  // From z 0 at 10 units a second it is near z 10 after 1 s, beyond all three foes, and reaches
  // its range of 12 at about 1.2 s. A loss of exactly 40 each shows that passing through a body
  // over several steps counts as one hit.
  BulletBase& b = Shoot(&owner, BulletType::Line, 40, 10, 12, {0, 1, 0});
  Seconds(1.0f);
  EXPECT_FALSE(b.beDead);  // passed the first foes
  Seconds(0.6f);
  for (UnitBace* foe : foes) EXPECT_EQ(Lost(*foe), 40);
  EXPECT_TRUE(b.beDead);
  EXPECT_FALSE(gm->friendsBulletsList.Holds(b.col.Get()));
}

// The factor does not build up from hit to hit: 0.5 gives 100, 50, 50 and not 100, 50, 25. With 0
// the later projectiles still end on the unit but take nothing.
struct VolleyCase {
  float attenuation;
  std::vector<int> losses;  // hit points lost to each projectile in turn
};

class VolleyTest : public DeliveryTest, public ::testing::WithParamInterface<VolleyCase> {};

// The callback is a plain function, so its count lives outside the test and outlasts each
// parameter case; the test has to set it back to 0 before firing.
int attackHits = 0;
void CountAttackHit(UnitBace*) {
  ++attackHits;
}

// Only the volley's first hit on a unit is of the volley's type (here `attack`, which raises the
// attack hooks); the attenuated ones are plain damage.
TEST_P(VolleyTest, LaterProjectilesOfTheVolleyAreAttenuated) {
  UnitBace& owner = Unit(&gm->friendsList, {0, 0, -3});
  UnitBace& foe = Unit(&gm->enemyList, {0, 0, 2});
  foe.beAttackEffects.Subscribe(engine::Callback<UnitBace*>::Of(&CountAttackHit));
  attackHits = 0;
  // All shots of one case share this list, which is what makes them one volley. Each shot has
  // ended before the next is fired, so the loss measured in a pass belongs to a single projectile.
  auto volley = std::make_shared<UnitList>();
  for (int expected : GetParam().losses) {
    const int before = foe.Hp();
    BulletBase& b = Shoot(&owner, BulletType::Solo, 100, 10, 5, {0, 1, 0}, nullptr,
                          DamageType::attack, false, volley, GetParam().attenuation);
    Seconds(0.4f);
    EXPECT_TRUE(b.beDead);
    EXPECT_EQ(before - foe.Hp(), expected);
  }
  EXPECT_EQ(attackHits, 1);
}

INSTANTIATE_TEST_SUITE_P(Attenuation, VolleyTest,
                         ::testing::Values(VolleyCase{0.5f, {100, 50, 50}},
                                           VolleyCase{0.0f, {100, 0, 0}}));

struct WallCase {
  bool enemySide;
  bool collisionDestroy;
  bool stops;
};

class WallTest : public DeliveryTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, ScenerySopsEnemyProjectilesAndFriendlyOnesOnlyWhenAsked) {
  UnitBace& owner = Unit(GetParam().enemySide ? &gm->enemyList : &gm->friendsList, {5, 0, 0});
  Wall(2.0f);
  BulletBase& b = Shoot(&owner, BulletType::Solo, 10, 20, 0, {0, 1, 0}, nullptr, DamageType::attack,
                        GetParam().collisionDestroy);
  Seconds(0.5f);  // an enemy shot flies 2.5 units in that time, a friendly one 5
  EXPECT_EQ(b.beDead, GetParam().stops);
}

// The enemy shot stops although its flag is false, so the flag matters only for the player's side.
// The friendly shot without it flies on past the wall.
INSTANTIATE_TEST_SUITE_P(Scenery, WallTest,
                         ::testing::Values(WallCase{true, false, true},
                                           WallCase{false, false, false},
                                           WallCase{false, true, true}));

TEST_F(DeliveryTest, AftershockOnlyWhenTheFlightStruckNothing) {
  UnitBace& owner = Unit(&gm->friendsList, {0, 0, -3});
  ShockLog& shocks = WatchShocks(owner);
  // Range 3 at speed 10 is used up after about 0.3 s with no foe present. One step covers 10 x
  // 0.03 = 0.3 units, hence the tolerance of 0.31 on the end point.
  BulletBase& miss = Shoot(&owner, BulletType::Solo, 10, 10, 3, {0, 1, 0});
  engine::Transform* missNode = &miss.Trans();
  Seconds(0.5f);
  ASSERT_EQ(shocks.From(missNode), 1);
  EXPECT_NEAR(shocks.z.front(), 3.0f, 0.31f);  // raised at its end point
  // The first shock is dropped from the log so that it cannot be counted for the second shot,
  // should the pool hand out the same node again.
  shocks.at.clear();

  Unit(&gm->enemyList, {5, 0, 2});
  BulletBase& hit = Shoot(&owner, BulletType::Line, 10, 10, 3, {5, 1, 0});
  engine::Transform* hitNode = &hit.Trans();
  Seconds(0.5f);
  EXPECT_TRUE(hit.beDead);
  EXPECT_EQ(shocks.From(hitNode), 0);
}

TEST_F(DeliveryTest, AoeEndEffectDealsTheDamageWithThePowerAppliedTwice) {
  UnitBace& owner = Unit(&gm->friendsList, {0, 0, -3});
  UnitBace& foe = Unit(&gm->enemyList, {0, 0, 2});
  UnitBace& bystander = Unit(&gm->enemyList, {1.0f, 0, 2.5f});
  SkillPara para;
  para.power = 2.0f;
  BulletBase& b = Bullet("MissileStarRed", {0, 1, 0});
  // Init multiplies the attack by the power, 50 x 2 = 100, and the end effect multiplies again,
  // 100 x 2 = 200. The foe loses 200 and not 300, so the contact itself adds no damage; the
  // bystander, one unit off the path, is reached by the end effect alone.
  b.Init(&owner, BulletType::Aoe, &para, 50, 10, 5, false, 1, DamageType::attack, nullptr, 0, 0,
         nullptr, "", "o_MissileRedLarge", false, "", {}, kNoColor);
  EXPECT_FLOAT_EQ(b.attack, 100.0f);
  Seconds(0.6f);
  EXPECT_EQ(Lost(foe), 200);
  EXPECT_EQ(Lost(bystander), 200);
}

TEST_F(DeliveryTest, WarmFlightAllocatesNothingPerStep) {
  UnitBace& owner = Unit(&gm->friendsList, {30, 0, 0});
  Shoot(&owner, BulletType::Solo, 10, 10, 0, {0, 1, 0});
  // The first steps may still allocate, so they run before counting begins. Range 0 sets no end to
  // the flight, which keeps the projectile moving through the counted steps.
  Steps(10);
  // With the counter switched off the scope would report 0 and the test would pass without proving
  // anything.
  ASSERT_TRUE(engine::AllocCounter::Active());
  engine::AllocScope scope;
  Steps(20);
  EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace game::testing
