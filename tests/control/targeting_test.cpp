// Target choice each physics step: the hero's nearest enemy, enemies falling back to visible
// companions, companions focusing the hero's target, and re-choice when a target dies or hides.

#include "control_fixture.h"

namespace game::testing {
namespace {

class Targeting : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    GameManager& gm = game.Gm();
    // The order of these calls matters to the tests: orcA is registered before orcB and so wins
    // the tie in distance, and mage comes before archer and so is the first companion found.
    hero = &Unit("RookieNight", &gm.friendsList, {5, 0, 5});
    players->SetHero(hero);
    mage = &Unit("DarkMage", &gm.friendsList, {2, 0, 2});
    archer = &Unit("GoblinArcher", &gm.friendsList, {3, 0, 2});
    orcA = &Unit("OrcHead", &gm.enemyList, {8, 0, 5});       // 3 east of the hero
    orcB = &Unit("SkeletonHead", &gm.enemyList, {5, 0, 8});  // 3 north: a tie
  }
  // Runs the player manager's physics step directly, with no world frame, so the units stay where
  // the test put them between steps.
  void Step() { players->FixedUpdate(); }

  UnitBace *hero, *mage, *archer, *orcA, *orcB;
};

TEST_F(Targeting, TheHeroTakesTheNearestEnemyAndTheFirstRegisteredOnATie) {
  Step();
  EXPECT_EQ(players->Target(), orcA);
  EXPECT_EQ(hero->Target(), orcA);
  // The distance reads 10000 again and not the 3 of the target just found, so one step's minimum
  // does not limit the next search.
  EXPECT_FLOAT_EQ(players->distance_min, 10000.0f);
  // Now 2.9 away against orcA's 3.
  orcB->Trans().SetPosition({5, 0, 7.9f});
  Step();
  EXPECT_EQ(hero->Target(), orcB) << "strictly nearer wins";
  orcB->isInsideGrass = true;
  Step();
  EXPECT_EQ(hero->Target(), orcB) << "the hero's rule ignores grass";
  // The list holds colliders, not units, so the enemy is entered by its collider.
  game.Gm().canNotAtkList.emplace_back(orcB->col.Get());
  Step();
  EXPECT_EQ(hero->Target(), orcA) << "unattackable enemies are skipped";
}

TEST_F(Targeting, CompanionsFocusTheHerosTargetAndReChooseWhenItDies) {
  Step();
  EXPECT_EQ(mage->Target(), orcA);
  EXPECT_EQ(archer->Target(), orcA);
  // One step must carry the change through: the hero chooses orcB, and the companions then follow
  // that new choice.
  orcA->ToDeath();
  Step();
  EXPECT_EQ(hero->Target(), orcB);
  EXPECT_EQ(mage->Target(), orcB);
}

TEST_F(Targeting, CompanionsFallBackOnTheFirstVisibleEnemyOnlyWithTwoEnemies) {
  Step();
  // A valid target is kept, so it has to be cleared before the companion can be given another.
  mage->SetTarget(nullptr);
  orcA->isInsideGrass = true;  // the hero keeps it; allies will not be given it
  hero->SetTarget(orcA);
  // Calling the companions' part alone leaves the hero's target as set above.
  players->SetTargetForFriendly();
  EXPECT_EQ(mage->Target(), orcB);
  orcB->ToDeath();
  mage->SetTarget(nullptr);
  players->SetTargetForFriendly();
  EXPECT_EQ(mage->Target(), nullptr) << "one enemy left: no fallback";
}

TEST_F(Targeting, EnemiesKeepACompanionTargetAndDropTheHeroWhenItHides) {
  // The mage is about 6.7 away from orcA and the hero 3, so a choice by distance would replace it.
  orcA->SetTarget(mage);
  Step();
  EXPECT_EQ(orcA->Target(), mage) << "kept while valid, though the hero is nearer";
  EXPECT_EQ(orcB->Target(), hero);
  hero->isInsideGrass = true;
  Step();
  EXPECT_EQ(orcB->Target(), mage) << "first visible companion";
  // The hero is still hidden, so both enemies move on to the next companion in order.
  mage->ToDeath();
  Step();
  EXPECT_EQ(orcA->Target(), archer);
  EXPECT_EQ(orcB->Target(), archer);
}

TEST_F(Targeting, ATargetThatHidesInGrassIsReChosen) {
  Step();
  ASSERT_EQ(mage->Target(), orcA);
  orcA->isInsideGrass = true;
  orcB->SetTarget(mage);
  Step();
  EXPECT_EQ(hero->Target(), orcA) << "the hero's rule ignores grass";
  EXPECT_EQ(mage->Target(), orcB) << "the hero's target is hidden: the first visible enemy";
  orcA->isInsideGrass = false;
  // Hiding the mage affects those who target it, not its own choice: it keeps orcB, although the
  // hero's target is visible again.
  mage->isInsideGrass = true;
  Step();
  EXPECT_EQ(mage->Target(), orcB) << "a valid target is kept";
  EXPECT_EQ(orcB->Target(), hero) << "its companion target hid";
}

// With both fallbacks dead, the enemies must end with no target rather than take the hidden hero.
TEST_F(Targeting, AnEnemyGetsNoOneWhenTheHeroHidesAndNoCompanionIsLeft) {
  mage->ToDeath();
  archer->ToDeath();
  hero->isInsideGrass = true;
  Step();
  EXPECT_EQ(orcA->Target(), nullptr);
  EXPECT_EQ(orcB->Target(), nullptr);
}

// A unit's target hook runs in the middle of the refresh and may change who is attackable.
void HideInGrass(UnitBace* target) {
  target->isInsideGrass = true;
}
void Unregister(UnitBace* target) {
  // Without a group the unit is no longer among the friends that the enemies' fallback looks
  // through.
  target->SetGroup(nullptr);
}

TEST_F(Targeting, AFallbackIsChosenAnewAfterATargetHookChangedTheSides) {
  const struct {
    const char* name;
    void (*hook)(UnitBace*);
    bool archerOnly;  // whether the second enemy must get the archer rather than the mage
  } cases[] = {{"no hook", nullptr, false},
               {"the hook hides the target", &HideInGrass, true},
               {"the hook unregisters the target", &Unregister, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero->isInsideGrass = true;  // enemies fall back on the first visible companion
    // An earlier case may have left the mage hidden or unregistered, so both companions are made
    // visible and registered again.
    for (UnitBace* u : {mage, archer}) {
      u->isInsideGrass = false;
      if (!game.Gm().friendsBaceList.Holds(u)) u->SetGroup(&game.Gm().friendsList);
    }
    orcA->SetTarget(nullptr);
    orcB->SetTarget(nullptr);
    // Drops the hook of the previous case, so that each case runs with its own hook or with none.
    orcA->targetChangeEffects.Clear();
    if (c.hook) orcA->targetChangeEffects.Subscribe(engine::Callback<UnitBace*>::Of(c.hook));
    Step();
    // The hook runs once the mage has been set, so orcA has it even when the hook hides it. orcB
    // is served afterwards and must see the changed state, not a fallback remembered from before
    // the hook.
    EXPECT_EQ(orcA->Target(), mage);
    EXPECT_EQ(orcB->Target(), c.archerOnly ? archer : mage);
  }
}

TEST_F(Targeting, TheTargetBarIsTakenOnceAndReturnedWhenTheTargetIsCleared) {
  Step();
  // A copy of the handle, kept to compare with later and to reach the bar after the manager has
  // dropped its own.
  const engine::ObjectHandle bar = players->targetBar;
  ASSERT_NE(bar.Get(), nullptr);
  Step();
  players->SetTarget(orcB);
  EXPECT_EQ(players->targetBar, bar) << "the same bar is reused";
  players->SetTarget(nullptr);
  EXPECT_EQ(players->targetBar.Get(), nullptr);
  EXPECT_FALSE(bar) << "parked: its life as the target bar is over";
  // The handle already tests false, yet Own still reaches the object, which must be inactive.
  EXPECT_FALSE(bar.Own()->ActiveSelf());
}

TEST_F(Targeting, NoHeroNoTargets) {
  players->SetHero(nullptr);
  EXPECT_EQ(players->SetTargetForUnit(orcA), nullptr);
  EXPECT_EQ(players->playerBar.Get(), nullptr);
  // The two companions are still registered and visible, but without a hero the step gives the
  // enemy no one.
  orcA->SetTarget(nullptr);
  Step();
  EXPECT_EQ(orcA->Target(), nullptr);
}

}  // namespace
}  // namespace game::testing
