// The two animation-event casters: the cat conjurer's claw, coins and leap, and the fire
// wizard's bolts, flame trail and explosions, raised by their clips' events.

#include <algorithm>

#include "core/pool_manager.h"
#include "kit_fixture.h"
#include "kits/bakuen_mahotukai.h"
#include "kits/cat_magician.h"
#include "kits/coin.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace game::testing {
namespace {

class CastersTest : public KitTest {
 protected:
  // The caster of `Kind` on the enemy side at the origin facing +z.
  template <class Kind>
  Kind& Caster(const char* kind) {
    UnitBace& unit = game.TakeUnit(kind, 1, &Gm().enemyList);
    if (unit.nav) unit.nav->SetEnabled(false);
    unit.Trans().SetPosition({0, 0, 0});
    unit.Trans().SetEulerAngles({0, 0, 0});
    auto* caster = dynamic_cast<Kind*>(&unit);
    EXPECT_NE(caster, nullptr) << "the template carries the class";
    return *caster;
  }
  UnitBace& Foe(glm::vec3 at) {
    UnitBace& u = Ally(at);
    if (u.nav) u.nav->SetEnabled(false);
    return u;
  }
  // Objects of the world carrying T, active ones only.
  template <class T>
  size_t Count() {
    std::vector<engine::GameObject*> roots;
    game.world.GetRoots(roots);
    return static_cast<size_t>(std::count_if(roots.begin(), roots.end(), [](auto* r) {
      return r->ActiveInHierarchy() && r->template GetComponent<T>();
    }));
  }
  size_t CountNamed(const std::string& name) {
    std::vector<engine::GameObject*> roots;
    game.world.GetRoots(roots);
    return static_cast<size_t>(
        std::count_if(roots.begin(), roots.end(), [&](auto* r) { return r->Name() == name; }));
  }
  void Step(float seconds) { game.Run(seconds, 0.02f); }
};

TEST_F(CastersTest, TheCatsClawLandsAtExactlyItsReachAndNeverWhileRunning) {
  auto& cat = Caster<CatMagician>("CatMagician");
  ASSERT_FLOAT_EQ(cat.attackMissDistance, 2.0f);
  struct Case {
    float x;
    bool running, lands;
  };
  for (const Case c :
       {Case{2.5f, false, true}, Case{2.52f, false, false}, Case{1.0f, true, false}}) {
    SCOPED_TRACE(c.x);
    UnitBace& foe = Foe({c.x, 0, 0});
    foe.capsuleCol->radius = 0.5f;  // distance - radius = 2.0 at x = 2.5
    cat.SetTarget(&foe);
    cat.anim->SetBool("run", c.running);
    cat.Attack();
    EXPECT_EQ(Lost(foe), c.lands ? cat.attack : 0);
    foe.DestroyByPool();
  }
  cat.anim->SetBool("run", false);

  // Through its clip: the attack cast raises Attack before its Touch.
  UnitBace& foe = Foe({1.0f, 0, 0});
  cat.SetTarget(&foe);
  cat.Spelld(cat.skills.attack, false, -1, false);
  Step(0.6f);
  EXPECT_EQ(Lost(foe), cat.attack);
}

TEST_F(CastersTest, TheCoinFanIsSevenAndOneMoreForEveryFourMagic) {
  auto& cat = Caster<CatMagician>("CatMagician");
  for (const auto& [magic, coins] : {std::pair{10, 9u}, std::pair{3, 7u}}) {
    SCOPED_TRACE(magic);
    cat.magic = magic;
    const int mana = cat.Mp();
    cat.Attack2();
    EXPECT_EQ(cat.Mp(), mana - 6);
    cat.Attack2_2();
    EXPECT_EQ(Count<Coin>(), coins);
    Step(CatMagician::kScatteredCoinLife + 0.1f);
    EXPECT_EQ(Count<Coin>(), 0u) << "scattered coins burst in the end";
  }
  // A coin of the fan stands 1 unit from the cat, straight ahead for the middle one.
  cat.magic = 0;
  cat.Attack2_2();
  std::vector<engine::GameObject*> roots;
  game.world.GetRoots(roots);
  int ahead = 0;
  for (auto* r : roots) {
    if (!r->GetComponent<Coin>()) continue;
    const glm::vec3 at = r->Trans().Position();
    EXPECT_NEAR(glm::length(glm::vec2(at.x, at.z)), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(at.y, CatMagician::kCoinHeight);
    if (std::abs(at.x) < 1e-4f && at.z > 0.99f) ++ahead;
  }
  EXPECT_EQ(ahead, 1);
}

TEST_F(CastersTest, TheCatsLeapDropsTwoCoinsThatBurstAfterHalfASecondAndASecondAndAHalf) {
  auto& cat = Caster<CatMagician>("CatMagician");
  cat.Attack3();
  EXPECT_EQ(cat.Trans().Position(), glm::vec3(0, 0, CatMagician::kLeap));
  EXPECT_EQ(Count<Coin>(), 2u);
  Step(0.6f);
  EXPECT_EQ(Count<Coin>(), 1u);
  EXPECT_EQ(CountNamed("CoinBurst"), 1u) << "the first burst, one unit over its coin";
  Step(1.0f);
  EXPECT_EQ(Count<Coin>(), 0u);
  EXPECT_GE(CountNamed("CoinBurst"), 1u);
}

TEST_F(CastersTest, OnlyThePlayersSidePicksUpScatteredCoins) {
  auto& cat = Caster<CatMagician>("CatMagician");
  cat.magic = 0;
  cat.Attack2_2();
  UnitBace& enemy = Plain(Gm().enemyList, {0, 0, 1});  // on the middle coin
  Step(0.1f);
  EXPECT_EQ(Count<Coin>(), 7u);
  enemy.DestroyByPool();
  Foe({0, 0, 1});
  Step(0.1f);
  const size_t picked = 7u - Count<Coin>();
  EXPECT_GE(picked, 1u);
  EXPECT_EQ(CountNamed(Conf().effects.CoinsPickup), picked);
  EXPECT_EQ(PoolManager::Instance().ParkedCount(Conf().Gold), picked) << "picked coins are pooled";
}

TEST_F(CastersTest, AFlameTrailStrikesAUnitAtMostTwice) {
  auto& wizard = Caster<BakuenMahotukai>("BakuenMahotukai");
  wizard.magic = 10;
  UnitBace& foe = Foe({0, 0, 0.9f});                     // within reach of the first four bursts
  UnitBace& far = Foe({0, 0, 8.4f});                     // under the eighth
  UnitBace& side = Plain(Gm().enemyList, {0, 0, 3.0f});  // the wizard's own side
  Step(0.04f);                                           // the volumes take their places
  const int mana = wizard.Mp();
  wizard.Attack2_2();
  EXPECT_EQ(wizard.Mp(), mana - 5);
  Step(0.8f);  // eleven bursts, the last 0.63 s after the first (each wait ends on a frame)
  EXPECT_EQ(CountNamed("explosion"), static_cast<size_t>(BakuenMahotukai::kTrailBursts));
  EXPECT_EQ(Lost(foe), (5 + 6) + (3 + 3)) << "0.5 magic + 6, then 0.3 magic + 3";
  EXPECT_GT(Lost(far), 0);
  EXPECT_LE(Lost(far), (5 + 6) + (3 + 3));
  EXPECT_EQ(Lost(side), 0);
}

TEST_F(CastersTest, ABlastStrikesAroundTheTargetOrFiveUnitsAhead) {
  auto& wizard = Caster<BakuenMahotukai>("BakuenMahotukai");
  wizard.magic = 10;
  UnitBace& ahead = Foe({0, 0, 8.5f});    // 3.5 from the point 5 ahead
  UnitBace& behind = Foe({0, 0, -1.5f});  // 6.5 from it
  Step(0.04f);
  wizard.SetTarget(nullptr);
  wizard.Attack3();
  EXPECT_EQ(Lost(ahead), 10 + 12);
  EXPECT_EQ(Lost(behind), 0);

  wizard.SetTarget(&behind);
  wizard.Attack3_2();  // radius 10 around the target
  EXPECT_EQ(Lost(behind), 10 + 36);
  EXPECT_EQ(Lost(ahead), 10 + 12 + 10 + 36);
  Step(1.5f);
  EXPECT_EQ(CountNamed("explosion"), 0u) << "explosions are gone after their time";
}

TEST_F(CastersTest, TheBoltHomesOnTheTargetAndTheLargeBoltFliesStraightForThirty) {
  auto& wizard = Caster<BakuenMahotukai>("BakuenMahotukai");
  UnitBace& target = Foe({2.0f, 0, 2.0f});
  wizard.SetTarget(&target);
  wizard.Attack();
  Step(1.5f);
  EXPECT_EQ(Lost(target), 10);

  UnitBace& ahead = Foe({0, 0, 4.0f});
  wizard.SetTarget(&target);  // off to the side: the large bolt does not turn to it
  wizard.Attack1_2();
  engine::GameObject* shot = nullptr;
  std::vector<engine::GameObject*> roots;
  game.world.GetRoots(roots);
  for (auto* r : roots) {
    if (r->Name() == wizard.bolt && r->ActiveInHierarchy()) shot = r;
  }
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Trans().LocalScale(), glm::vec3(BakuenMahotukai::kLargeBoltScale));
  Step(2.0f);
  EXPECT_EQ(Lost(ahead), 30);
  EXPECT_EQ(Lost(target), 10);
}

}  // namespace
}  // namespace game::testing
