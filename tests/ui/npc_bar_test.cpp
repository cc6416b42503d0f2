// The unit bars: the delayed trail behind the hit-point slider, its end on healing and death,
// the grid of 200 hit points a cell, the hero's and the target's bars following their units
// and their place on the screen, hidden with an enemy that hides in grass.

#include "core/pool_manager.h"
#include "hud_fixture.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "units/grass_item_ctrl.h"

namespace game::testing {
namespace {

class NpcBarTest : public HudTest {};

// 0.1 s frames: each frame the bar reads the unit, then takes one step of its trail.
constexpr float kStep = 0.1f;

TEST_F(NpcBarTest, TheTrailClosesInTenStepsOfATenthOfTheLossButAtLeastOne) {
  struct Case {
    int hit;
    int step;
  };
  for (const Case c : {Case{100, 10}, Case{5, 1}, Case{250, 25}}) {
    SCOPED_TRACE(c.hit);
    UnitBace& hero = Hero();
    NpcBarBase* bar = Bar(players->playerBar);
    ASSERT_NE(bar, nullptr);
    game.world.Frame(kStep);
    ASSERT_EQ(bar->ValueHpAni(), 1000);
    hero.TakeDamage(static_cast<float>(c.hit), nullptr, DamageType::no);
    const int steps = c.hit / c.step;
    for (int k = 1; k <= steps; ++k) {
      game.world.Frame(kStep);
      EXPECT_EQ(bar->ValueHp(), 1000 - c.hit);
      EXPECT_EQ(bar->ValueHpAni(), 1000 - c.step * k) << "after step " << k;
    }
    EXPECT_EQ(bar->damage, 0) << "the trail has met the front slider";
    game.world.Frame(kStep);
    EXPECT_EQ(bar->ValueHpAni(), 1000 - c.hit) << "and stays with it";
    players->SetHero(nullptr);
    EXPECT_FALSE(players->playerBar.Get());
  }
}

TEST_F(NpcBarTest, HealingDuringATrailEndsItAtTheNextStep) {
  UnitBace& hero = Hero();
  NpcBarBase* bar = Bar(players->playerBar);
  ASSERT_NE(bar, nullptr);
  game.world.Frame(kStep);
  hero.TakeDamage(300, nullptr, DamageType::no);
  game.world.Frame(kStep);
  game.world.Frame(kStep);
  ASSERT_EQ(bar->ValueHpAni(), 940);
  hero.TakeDamage(280, nullptr, DamageType::heal);
  game.world.Frame(kStep);
  EXPECT_EQ(bar->ValueHp(), 980);
  EXPECT_EQ(bar->ValueHpAni(), 980) << "the trail jumps to the healed value above it";
  EXPECT_EQ(bar->damage, 0);
}

TEST_F(NpcBarTest, AUnitAtZeroHitPointsLosesItsBarAtOnceWithNoTrail) {
  UnitBace& hero = Hero();
  engine::GameObject* object = players->playerBar.Get();
  NpcBarBase* bar = Bar(players->playerBar);
  ASSERT_NE(bar, nullptr);
  const std::string name = object->Name();
  const size_t parked = PoolManager::Instance().ParkedCount(name);
  hero.TakeDamage(300, nullptr, DamageType::no);
  game.world.Frame(0.02f);
  hero.TakeDamage(5000, nullptr, DamageType::no);
  game.world.Frame(0.02f);
  EXPECT_FALSE(players->playerBar.Get()) << "the player manager's reference is cleared";
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(PoolManager::Instance().ParkedCount(name), parked + 1);
  EXPECT_EQ(bar->ValueHp(), 0);
  EXPECT_EQ(bar->ValueHpAni(), 0) << "no trail is left";
  EXPECT_EQ(bar->damage, 0);
  EXPECT_FALSE(bar->IsInvoking());
  players->SetHero(nullptr);  // clearing the hero again parks nothing twice
  EXPECT_EQ(PoolManager::Instance().ParkedCount(name), parked + 1);
}

TEST_F(NpcBarTest, ValuesOutsideTheRangeShowFullOrEmpty) {
  Hero();
  NpcBarBase* bar = Bar(players->playerBar);
  ASSERT_NE(bar, nullptr);
  bar->SetMaxValueHp(500);
  bar->SetValueHp(800);
  EXPECT_EQ(bar->ValueHp(), 500);
  bar->SetMaxValueMp(200);
  bar->SetValueMp(-40);
  EXPECT_EQ(bar->ValueMp(), 0);
  bar->SetValueHpAni(9000);
  EXPECT_EQ(bar->ValueHpAni(), 500);
  bar->SetValueHp(-5);
  EXPECT_EQ(bar->ValueHp(), 0);
  EXPECT_FALSE(players->playerBar.Get()) << "an empty bar goes back to the pool";
}

TEST_F(NpcBarTest, TheGridDrawsOneCellPerTwoHundredHitPointsShown) {
  UnitBace& hero = Hero(glm::vec3(0.0f), 1000);
  NpcBarBase* bar = Bar(players->playerBar);
  ASSERT_NE(bar, nullptr);
  game.world.Frame(0.02f);
  engine::TiledImage* grid = bar->hpBar->Image();
  ASSERT_NE(grid, nullptr);
  EXPECT_FLOAT_EQ(grid->uvRect.z, 5.0f) << "1000 of 1000 hit points: five cells";
  hero.TakeDamage(500, nullptr, DamageType::no);
  game.world.Frame(0.02f);
  EXPECT_FLOAT_EQ(grid->uvRect.z, 2.5f) << "the cells keep their size as the fill shrinks";
  EXPECT_EQ(grid->color, glm::vec4(0, 1, 0, 1)) << "the hero's grid is green";
}

TEST_F(NpcBarTest, TheHeroAndTheTargetEachHaveABarAboveThem) {
  UnitBace& hero = Hero(glm::vec3(0, 0, 0));
  UnitBace& near = Enemy(glm::vec3(0, 0, 4), 600);
  UnitBace& far = Enemy(glm::vec3(0, 0, 9), 800);
  game.world.Frame(0.02f);
  ASSERT_EQ(players->Target(), &near);
  NpcBarBase* heroBar = Bar(players->playerBar);
  NpcBarBase* targetBar = Bar(players->targetBar);
  ASSERT_NE(heroBar, nullptr);
  ASSERT_NE(targetBar, nullptr);
  EXPECT_NE(heroBar, targetBar);
  EXPECT_EQ(targetBar->hpBar->Image()->color, glm::vec4(1, 0, 0, 1)) << "the target's is red";
  EXPECT_EQ(targetBar->MaxValueHp(), 600);

  hero.Trans().SetPosition(glm::vec3(1, 0, 2));
  game.world.Frame(0.02f);
  EXPECT_EQ(heroBar->Trans().Position(), glm::vec3(1, 3, 2)) << "3 units above its unit";
  EXPECT_EQ(targetBar->Trans().Position(), glm::vec3(0, 3, 4));

  // The hero walks past: the far enemy is nearer now, and the same bar moves on to it.
  const size_t objects = game.world.ObjectCount();
  hero.Trans().SetPosition(glm::vec3(0, 0, 12));
  game.world.Frame(0.02f);
  ASSERT_EQ(players->Target(), &far);
  EXPECT_EQ(Bar(players->targetBar), targetBar) << "one bar for the target, re-pointed";
  EXPECT_EQ(targetBar->target.Get(), &far);
  EXPECT_EQ(targetBar->MaxValueHp(), 800);
  EXPECT_EQ(targetBar->ValueHpAni(), 800) << "no trail from the old target";
  EXPECT_EQ(game.world.ObjectCount(), objects);

  // A bar whose unit is neither hero nor target is left as it was.
  const int shown = targetBar->ValueHp();
  players->SetTarget(nullptr);
  near.TakeDamage(100, nullptr, DamageType::no);
  EXPECT_FALSE(players->targetBar.Get()) << "clearing the target returns its bar";
  EXPECT_EQ(targetBar->ValueHp(), shown);
}

TEST_F(NpcBarTest, TheBarStandsWhereTheCameraSeesThePointAboveItsUnit) {
  engine::Camera& camera = MainCamera(glm::vec3(0, 12, -10), glm::vec3(0, 0, 2));
  Hero(glm::vec3(2, 0, 3));
  NpcBarBase* bar = Bar(players->playerBar);
  ASSERT_NE(bar, nullptr);
  game.world.Frame(0.02f);
  engine::GameObject* frame =
      bar->Trans().Find("Frame") ? &bar->Trans().Find("Frame")->Object() : nullptr;
  ASSERT_NE(frame, nullptr);
  const engine::UiRect rect = frame->GetComponent<engine::RectTransform>()->ScreenRect();
  const glm::vec3 above = camera.WorldToScreenPoint(glm::vec3(2, 3, 3));
  EXPECT_NEAR(rect.Center().x, above.x, 0.5f);
  EXPECT_NEAR(rect.min.y, above.y, 0.5f) << "the bar stands on the point";
  EXPECT_EQ(frame->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

  camera.Trans().SetPosition(glm::vec3(0, 2, 20));  // the unit is now behind the camera
  game.world.Frame(0.02f);
  EXPECT_EQ(frame->GetComponent<engine::CanvasGroup>()->alpha, 0.0f) << "not drawn mirrored";
}

// A real fight: an archer hero shoots at an enemy standing in a tuft of grass. Each arrow
// reveals the enemy until its next concealment check hides it again; the target bar must come
// and go with it, by the same rule that keeps the hidden enemy's damage numbers off the screen.
TEST_F(NpcBarTest, ATargetHiddenInGrassShowsNoBarUntilItIsSeenAgain) {
  game.BuildNavigation();
  MainCamera(glm::vec3(5, 14, -6), glm::vec3(5, 0, 5));
  engine::GameObject& tuft =
      game.world.CreateObject("Tuft", &game.world.CreateObject("Patch").Trans());
  tuft.SetActive(false);
  tuft.SetLayer(12);
  tuft.Trans().SetPosition(glm::vec3(7, 0, 7));
  auto& box = tuft.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {3.0f, 2.0f, 3.0f};
  box.center = {0.0f, 1.0f, 0.0f};
  auto grass = std::make_shared<engine::Material>();
  game.world.CreateObject("Blade", &tuft.Trans())
      .AddComponent<engine::MeshRenderer>()
      .SetSharedMaterial(grass);
  tuft.AddComponent<GrassItemCtrl>();
  tuft.SetActive(true);

  UnitBace& foe = Enemy(glm::vec3(7, 0, 7), 1000000, "OrcHead");
  foe.skills = SkillUnit{};  // it never casts, so only the arrows reveal it
  if (foe.nav) foe.nav->SetEnabled(false);
  Hero(glm::vec3(2, 0, 2), 1000, "KingdomArcher");

  int hiddenFrames = 0, seenFrames = 0, hitsWhileHidden = 0;
  int hp = foe.Hp();
  for (int i = 0; i < 400; ++i) {
    const bool wasHidden = foe.HiddenFromPlayer();
    game.world.Frame(0.02f);
    if (foe.Hp() < hp && wasHidden) ++hitsWhileHidden;
    hp = foe.Hp();
    NpcBarBase* bar = Bar(players->targetBar);
    if (!bar || bar->target.Get() != &foe) continue;
    const auto* group = bar->Trans().Find("Frame")->Object().GetComponent<engine::CanvasGroup>();
    const bool hidden = foe.HiddenFromPlayer();
    ASSERT_EQ(group->alpha, hidden ? 0.0f : 1.0f) << "frame " << i;
    ++(hidden ? hiddenFrames : seenFrames);
  }
  EXPECT_GT(hitsWhileHidden, 0) << "the hero kept shooting at the hidden enemy";
  EXPECT_GT(hiddenFrames, 0);
  EXPECT_GT(seenFrames, 0) << "each arrow showed the enemy and its bar for a moment";
  EXPECT_EQ(players->Target(), &foe) << "the hero's own choice ignores grass";
}

}  // namespace
}  // namespace game::testing
