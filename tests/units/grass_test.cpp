// Grass concealment through real tufts and trigger reports: who is hidden and how it shows
// (layers for enemies and their buffs, the grey tint for friends), the reveal rules, the
// counters, the tuft's fade, the hero's light, and the target choice passing over the hidden.

#include <gtest/gtest.h>

#include "buffs/buff_base.h"
#include "control/player_manager.h"
#include "core/pool_manager.h"
#include "delivery/effects_base.h"
#include "kits/skeleton_poison_mage_gas.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "support/combat_fixture.h"
#include "units/grass_item_ctrl.h"
#include "units/player_light.h"

namespace game::testing {
namespace {

constexpr int kGrassLayer = 9;

class GrassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.CreateManagers();
    players = PlayerManager::Instance();
    grassMaterial->color = {0.2f, 0.6f, 0.2f, 1.0f};
  }

  // A tuft of `size` (x by z) at `at` with two pieces of grass, in the patch named `patch`
  // (made on first use): its parent node.
  GrassItemCtrl& Tuft(const std::string& patch, glm::vec3 at, glm::vec2 size = {2.0f, 2.0f}) {
    engine::GameObject* group = game.world.FindRoot(patch);
    if (!group) group = &game.world.CreateObject(patch);
    engine::GameObject& tuft = game.world.CreateObject("Tuft", &group->Trans());
    tuft.SetActive(false);
    tuft.SetLayer(12);  // meets only units, as in the scenes
    tuft.Trans().SetPosition(at);
    auto& box = tuft.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {size.x, 2.0f, size.y};
    box.center = {0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
      game.world.CreateObject("Blade", &tuft.Trans())
          .AddComponent<engine::MeshRenderer>()
          .SetSharedMaterial(grassMaterial);
    }
    auto& ctrl = tuft.AddComponent<GrassItemCtrl>();
    tuft.SetActive(true);
    return ctrl;
  }

  UnitBace& Unit(const char* kind, const ColliderList* side, glm::vec3 at) {
    UnitBace& u = game.TakeUnit(kind, 1, side);
    MakePlain(u);
    if (u.nav) u.nav->SetEnabled(false);
    u.Trans().SetPosition(at);
    return u;
  }
  // Runs physics steps so that moved volumes report.
  void Step(float seconds = 0.1f) { game.Run(seconds, 0.02f); }

  static int PartsLayer(const UnitBace& u) { return u.materObjList.front()->Layer(); }
  static const engine::Material& Tint(const UnitBace& u) {
    return *u.materObjList.front()->GetComponent<engine::MeshRenderer>()->Material();
  }

  GameWorld game;
  PlayerManager* players = nullptr;
  engine::MaterialPtr grassMaterial = std::make_shared<engine::Material>();
};

TEST_F(GrassTest, HiddenEnemyLeavesTheDrawnLayersWithItsBuffsAndAFriendTurnsGrey) {
  Tuft("Patch", {0, 0, 0});
  Tuft("Patch", {10.5f, 0, 0});
  UnitBace& enemy = Unit("OrcHead", &game.Gm().enemyList, {0, 0, 0});
  UnitBace& friendly = Unit("Wolf", &game.Gm().friendsList, {10.5f, 0, 0});
  BuffBase* slow = enemy.CheckBuffToAdd(game.Gm().GameConf.buff.Slow);
  ASSERT_NE(slow, nullptr);
  slow->Init(BuffType::minus, &enemy, &friendly, 30.0f, BuffState::start, -1, 1, 0.1f, 0.0f,
             nullptr, nullptr, nullptr);
  Step();

  ASSERT_TRUE(enemy.isInsideGrass);
  ASSERT_TRUE(friendly.isInsideGrass);
  EXPECT_EQ(PartsLayer(enemy), kGrassLayer);
  EXPECT_EQ(slow->Object().Layer(), kGrassLayer);
  for (engine::Transform* child : slow->Trans().Children()) {
    EXPECT_EQ(child->Object().Layer(), kGrassLayer);
  }
  EXPECT_EQ(PartsLayer(friendly), 0) << "a friend stays drawn";
  EXPECT_EQ(Tint(friendly).rimColor, game.Gm().ColorInGrass);
  EXPECT_EQ(Tint(friendly).rimSize, 1.0f);

  // Walking out reveals both: layers and buffs back, the friend's resting tint back.
  enemy.Trans().SetPosition({-5, 0, 0});
  friendly.Trans().SetPosition({15, 0, 0});
  Step();
  EXPECT_FALSE(enemy.isInsideGrass);
  EXPECT_EQ(PartsLayer(enemy), 0);
  EXPECT_EQ(slow->Object().Layer(), 0);
  EXPECT_FALSE(friendly.isInsideGrass);
  EXPECT_EQ(Tint(friendly).rimColor, friendly.colorDefult);
  EXPECT_EQ(Tint(friendly).rimSize, friendly.colorRimSize);
}

TEST_F(GrassTest, OnlyAnOpponentCloseInTheSamePatchSees) {
  Tuft("Long", {5.5f, 0, 0}, {13.0f, 2.0f});  // x -1 to 12
  Tuft("Left", {0, 0, 30});
  Tuft("Right", {2.0f, 0, 30});  // another patch, its volume beside the first
  UnitBace& enemy = Unit("OrcHead", &game.Gm().enemyList, {-20, 0, 0});
  UnitBace& friendly = Unit("Wolf", &game.Gm().friendsList, {-20, 0, 10});
  struct Case {
    glm::vec3 enemyAt, friendAt;
    bool seen;
  };
  const Case cases[] = {
      {{0, 0, 0}, {3, 0, 0}, true},         // same patch, close
      {{0, 0, 0}, {10, 0, 0}, true},        // exactly the warning distance of 10
      {{0, 0, 0}, {10.5f, 0, 0}, false},    // same patch, too far
      {{-0.5f, 0, 30}, {2, 0, 30}, false},  // 2.5 apart, different patches
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.friendAt.x);
    enemy.Trans().SetPosition({-20, 0, 0});
    friendly.Trans().SetPosition({-20, 0, 10});
    Step();
    enemy.Trans().SetPosition(c.enemyAt);
    friendly.Trans().SetPosition(c.friendAt);
    Step(1.1f);  // the entry of one, then the other's once-a-second check
    EXPECT_EQ(enemy.isInsideGrass, !c.seen);
    EXPECT_EQ(friendly.isInsideGrass, !c.seen);
  }
}

TEST_F(GrassTest, ACastRevealsAtTheNextCheckAndHidesAgainAboutThreeSecondsLater) {
  Tuft("Patch", {0, 0, 0});
  UnitBace& enemy = Unit("OrcHead", &game.Gm().enemyList, {0, 0, 0});
  Step();
  ASSERT_TRUE(enemy.isInsideGrass);
  enemy.Spelld(enemy.skills.attack, false, -1, false);
  float seen = 0.0f, hiddenAgain = 0.0f, t = 0.0f;
  for (; t < 6.0f && !hiddenAgain; t += 0.02f) {
    Step(0.02f);
    if (!seen && !enemy.isInsideGrass) seen = t;
    if (seen && enemy.isInsideGrass) hiddenAgain = t;
  }
  ASSERT_GT(seen, 0.0f) << "the cast reveals it";
  EXPECT_LE(seen, 1.6f) << "within a second of the hit frame";
  EXPECT_GE(hiddenAgain - seen, 2.0f);
  EXPECT_LE(hiddenAgain, 5.0f) << "hidden at the first check after its 3 s";
}

TEST_F(GrassTest, OverlappingTuftsCountEachEntryAndNeverGoBelowZero) {
  GrassItemCtrl& a = Tuft("Patch", {0, 0, 0});
  GrassItemCtrl& b = Tuft("Patch", {1.5f, 0, 0});
  UnitBace& enemy = Unit("OrcHead", &game.Gm().enemyList, {0.75f, 0, 0});
  Step();
  EXPECT_EQ(enemy.GrassEnterCounter(), 2);
  EXPECT_EQ(a.unitsCountInGrass, 1);
  EXPECT_EQ(b.unitsCountInGrass, 1);

  enemy.Trans().SetPosition({2.2f, 0, 0});  // out of a, still in b
  Step();
  EXPECT_EQ(enemy.GrassEnterCounter(), 1);
  EXPECT_TRUE(enemy.isInsideGrass) << "leaving one tuft changes nothing";
  EXPECT_TRUE(static_cast<bool>(enemy.GrassOfEnter));

  enemy.Trans().SetPosition({10, 0, 0});
  Step();
  EXPECT_EQ(enemy.GrassEnterCounter(), 0);
  EXPECT_FALSE(enemy.isInsideGrass);
  EXPECT_FALSE(static_cast<bool>(enemy.GrassOfEnter));

  // Parked while inside: the tuft lets it go at once, and the exit report that follows takes
  // nothing more off.
  enemy.Trans().SetPosition({1.5f, 0, 0});
  Step();
  ASSERT_EQ(b.unitsCountInGrass, 1);
  enemy.DestroyByPool();
  Step();
  EXPECT_EQ(a.unitsCountInGrass, 0);
  EXPECT_EQ(b.unitsCountInGrass, 0);
  EXPECT_EQ(enemy.GrassEnterCounter(), 0);
}

TEST_F(GrassTest, AnOccupiedTuftFadesToAQuarterAndBackToItsSharedMaterial) {
  GrassItemCtrl& tuft = Tuft("Patch", {0, 0, 0});
  auto piece = [&] {
    return tuft.Trans().Children().front()->Object().GetComponent<engine::MeshRenderer>();
  };
  UnitBace& enemy = Unit("OrcHead", &game.Gm().enemyList, {0, 0, 0});
  Step(0.6f);
  ASSERT_TRUE(piece()->HasInstance());
  EXPECT_FLOAT_EQ(piece()->Material()->color.a, GrassItemCtrl::kOccupiedOpacity);
  EXPECT_EQ(glm::vec3(piece()->Material()->color), glm::vec3(grassMaterial->color));
  // Every fade starts from the shared opacity (1 here), so emptied it is opaque at once and
  // takes its shared material back when the fade's time is up.
  enemy.Trans().SetPosition({10, 0, 0});
  Step(0.1f);
  EXPECT_FLOAT_EQ(piece()->Material()->color.a, 1.0f);
  Step(0.5f);
  EXPECT_FALSE(piece()->HasInstance());
}

TEST_F(GrassTest, TheHerosLightHidesEnemiesSixUnitsOrMoreAway) {
  UnitBace& hero = Unit("RookieNight", &game.Gm().friendsList, {0, 0, 0});
  players->SetHero(&hero);
  engine::GameObject& lamp = game.world.CreateObject("PlayerLight");
  lamp.Trans().SetPosition({0, 3, 0});
  lamp.AddComponent<PlayerLight>();
  UnitBace& near = Unit("OrcHead", &game.Gm().enemyList, {5.9f, 0, 0});
  UnitBace& far = Unit("OrcHead", &game.Gm().enemyList, {0, 0, 6.0f});
  Step();
  EXPECT_FALSE(near.isInsideGrass);
  EXPECT_TRUE(far.isInsideGrass) << "exactly 6 away is out of sight";
  EXPECT_EQ(lamp.Trans().Position(), glm::vec3(0, 3, 0));

  hero.Trans().SetPosition({0, 0, 4});  // the light follows the hero
  Step();
  EXPECT_EQ(lamp.Trans().Position(), glm::vec3(0, 3, 4));
  EXPECT_FALSE(far.isInsideGrass);
  EXPECT_TRUE(near.isInsideGrass);

  // Gone and taken again, a unit the light had hidden is a new unit to it.
  near.ToDeathUseEff();
  Step();
  UnitBace& back = Unit("OrcHead", &game.Gm().enemyList, {20, 0, 0});
  ASSERT_EQ(&back, &near);
  Step();
  EXPECT_TRUE(back.isInsideGrass);
  EXPECT_EQ(back.GrassEnterCounter(), 1);
}

TEST_F(GrassTest, CompanionsPassOverAnEnemyHiddenInGrassTheHeroDoesNot) {
  GameManager& gm = game.Gm();
  UnitBace& hero = Unit("RookieNight", &gm.friendsList, {0, 0, 0});
  players->SetHero(&hero);
  UnitBace& mage = Unit("DarkMage", &gm.friendsList, {-2, 0, 0});
  UnitBace& hidden = Unit("OrcHead", &gm.enemyList, {3, 0, 0});
  UnitBace& open = Unit("SkeletonHead", &gm.enemyList, {0, 0, 8});
  Tuft("Patch", {3, 0, 0});
  Step();
  ASSERT_TRUE(hidden.isInsideGrass);
  EXPECT_EQ(hero.Target(), &hidden) << "the hero's own choice ignores grass";
  EXPECT_EQ(mage.Target(), &open);
}

// What hiding changes is what is drawn: the hidden enemy's poison gas, moved to the grass layer
// with its other buffs, still passes to a unit that touches it, and an area effect still
// strikes the hidden enemy itself.
TEST_F(GrassTest, AHiddenEnemysGasStillSpreadsAndAreasStillStrikeIt) {
  GameManager& gm = game.Gm();
  UnitBace& mage = Unit("SkeletonPoisonMage", &gm.friendsList, {-30, 0, 0});
  UnitBace& carrier = Unit("OrcHead", &gm.enemyList, {0, 0, 0});
  UnitBace& neighbour = Unit("OrcHead", &gm.enemyList, {12, 0, 0});
  const std::string& gasName = gm.GameConf.buff.SkeletonPoisonMagePassivePoison;
  PlantPoisonGas(carrier, mage, BuffType::minus);
  Tuft("Patch", {0, 0, 0});
  Step();
  ASSERT_TRUE(carrier.isInsideGrass);
  const BuffBase* gas = carrier.CheckBuffToGet(gasName);
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(gas->Object().Layer(), kGrassLayer);
  ASSERT_FALSE(neighbour.CheckBuff(gasName));

  neighbour.Trans().SetPosition({0.8f, 0, 0});
  Step();
  EXPECT_TRUE(neighbour.CheckBuff(gasName)) << "the gas on the grass layer meets unit volumes";

  engine::Transform* node = PoolManager::Instance().GetObj("FireFieldRed");
  ASSERT_NE(node, nullptr);
  node->SetPosition({-0.5f, 0, 0});
  const int before = carrier.Hp();
  node->Object().GetComponent<EffectsBase>()->Init(
      &mage, nullptr, 1.0f, "", "", "", 0.0f, nullptr, 25, DamageType::magic, "", 0.0f,
      BuffType::minus, 0.0f, 0.0f, 0.0f, DamageRange::no, 0.0f, 0.0f, 0.0f, {}, kNoColor);
  Step();
  EXPECT_LT(carrier.Hp(), before) << "an area on its layer meets the hidden unit's volume";
}

}  // namespace
}  // namespace game::testing
