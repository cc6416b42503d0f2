// Walking: when a pattern hands the agent a new destination, where on the mesh that destination
// lands, and the brain's quieter states (stopped, restarted, sent home) and its physics-step
// upkeep.

#include <glm/gtx/norm.hpp>

#include "adventure/ad_mode_manager.h"
#include "control_fixture.h"
#include "platform/nav/navigation.h"

namespace game::testing {
namespace {

// Follows a decision from SetDestination through the nav mesh to the agent, and checks what the
// physics step does to the brain's timers. SetUp cancels the repeating Run, so the tests decide
// when the brain acts, while Steps lets the agent and the upkeep move on. A new destination
// depends on the pattern, on whether the agent is moving and on the flags isWaitRun, way1PingP and
// way2PingP. Tests therefore put these into a known state before they call SetDestination.
class AiWalking : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    orc = &Unit("OrcHead", &game.Gm().enemyList, {2, 0, 5});
    knight = &Unit("RookieNight", &game.Gm().friendsList, {8, 0, 5});
    orc->skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack, 1.5f);
    ai().Init(nullptr);
    ai().CancelInvoke("Run");  // the test takes every decision itself
    ai().target = knight;
  }
  AiBase& ai() { return Ai(*orc); }
  // A step is 0.02 s, so 10 steps are 0.2 s and 30 steps are 0.6 s.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) game.world.Frame(0.02f);
  }
  // Chases the knight until the agent is under way.
  void WalkTowardTheKnight() {
    ai().aiTypeNow = AiType::chase;
    ai().SetDestination();  // arrived where it stood: stops once
    ai().SetDestination();
    Steps(10);
    // The value is a squared speed: 0.5 stands for about 0.71 units per second.
    ASSERT_GT(glm::length2(orc->nav->Velocity()), 0.5f);
  }

  UnitBace* orc = nullptr;
  UnitBace* knight = nullptr;
};

TEST_F(AiWalking, EachPatternReplansOnItsOwnTerms) {
  struct Case {
    const char* name;
    AiType type;
    bool legStarted;  // ping-pong: one leg of the cycle under way
    bool moving;
    bool replans;
  };
  const Case cases[] = {
      {"chase, moving", AiType::chase, false, true, true},
      {"around, moving", AiType::around, false, true, true},
      {"ping-pong before a leg, moving", AiType::pingPlr, false, true, true},
      {"ping-pong on a leg, moving", AiType::pingPud, true, true, false},
      {"ping-pong on a leg, standing", AiType::pingPud, true, false, true},
      {"random, moving", AiType::random, false, true, false},
      {"run away, moving", AiType::runAway, false, true, false},
      {"run away, standing", AiType::runAway, false, false, true},
      {"keep home, moving", AiType::keepHome, false, true, false},
      {"keep home, standing", AiType::keepHome, false, false, true},
  };
  for (const Case& c : cases) {
    // The agent is switched off while the unit is put back, as the fixture's Unit does, so each
    // case starts from the same spot and not from where the last walk ended.
    orc->nav->SetEnabled(false);
    orc->Trans().SetPosition({2, 0, 5});
    orc->nav->SetEnabled(true);
    knight->Trans().SetPosition({8, 0, 5});
    // Flags left by the previous case would count as a leg under way, so both are cleared before
    // the walk.
    ai().way1PingP = ai().way2PingP = false;
    WalkTowardTheKnight();
    if (!c.moving) orc->nav->SetStopped(true);
    // The knight moves 3 units sideways, so a chase that plans again shifts its destination far
    // more than the 0.1 tested below.
    knight->Trans().SetPosition({8, 0, 8});  // a chase would follow
    ai().aiTypeNow = c.type;
    ai().way1PingP = c.legStarted;
    const glm::vec3 before = orc->nav->Destination();
    ai().SetDestination();
    EXPECT_EQ(glm::distance(orc->nav->Destination(), before) > 0.1f, c.replans) << c.name;
  }
}

TEST_F(AiWalking, DestinationsLandInTheRoomThePlayerIsIn) {
  // Room 0 is area 3 (x, z 0 to 10); a corridor of area 2 leaves it east at z 7 to 9.
  AdModeManager& quest = game.world.CreateObject("Quest").AddComponent<AdModeManager>();
  struct Case {
    const char* name;
    QuestStatus status;
    glm::vec3 targetAt;
    float maxX;  // the destination lies at or west of this
    float minX;
  };
  const Case cases[] = {
      {"no battle: the whole map", QuestStatus::next, {13, 0, 8}, 13.1f, 12.9f},
      {"a battle in room 0: its own area only", QuestStatus::battle, {13, 0, 8}, 10.01f, 8.0f},
  };
  quest.nowRoomIndex = 0;
  for (const Case& c : cases) {
    Steps(engine::Navigation::kStepsPerUpdate);  // the last path is planned
    quest.questStatus = c.status;
    knight->Trans().SetPosition(c.targetAt);
    ai().aiTypeNow = AiType::chase;
    // This marks the one-off stop on arrival as already done; otherwise the call below would spend
    // itself on stopping.
    ai().isWaitRun = true;
    orc->nav->SetStopped(true);  // a moving agent keeps an unchanged destination
    ai().SetDestination();
    const glm::vec3 to = orc->nav->Destination();
    EXPECT_LE(to.x, c.maxX) << c.name;
    EXPECT_GE(to.x, c.minX) << c.name;
    // targetPos is overwritten with the point found on the mesh, so in the battle case it is not
    // the knight's own position.
    EXPECT_EQ(ai().targetPos, to) << c.name;
  }
}

TEST_F(AiWalking, ADestinationBeyondTheSamplingReachKeepsTheLastOne) {
  ai().aiTypeNow = AiType::chase;
  ai().isWaitRun = true;
  orc->nav->SetStopped(true);
  ai().SetDestination();
  const glm::vec3 last = orc->nav->Destination();
  // Makes sure a real destination was set first, since the final comparison would also hold if
  // neither call had done anything.
  ASSERT_LT(glm::distance(last, knight->Trans().Position()), 0.1f);
  knight->Trans().SetPosition({5, 0, 40});  // 30 beyond the mesh's edge
  orc->nav->SetStopped(true);
  ai().SetDestination();
  EXPECT_LT(glm::distance(orc->nav->Destination(), last), 1e-4f);
}

TEST_F(AiWalking, StopAiQuietsTheBrainAndSartAiWakesItWithItsState) {
  // Puts back the repeating call that SetUp cancelled, so that the timer can be seen to survive
  // StopAi.
  ai().InvokeRepeating("Run", 0.0f, AiBase::runTime);
  ai().backPos = {3, 0, 3};
  orc->nav->SetStopped(false);
  ai().StopAi();
  // StopAi clears my and stops the agent but leaves the timer running, so Run is still called and
  // does nothing until my is set again.
  EXPECT_EQ(ai().my, nullptr);
  EXPECT_TRUE(orc->nav->IsStopped());
  EXPECT_TRUE(ai().IsInvoking("Run"));
  orc->SetTarget(knight);
  // One unit from the orc and inside its reach of 1.5, so only the cleared my can explain why no
  // cast happens.
  knight->Trans().SetPosition({3, 0, 5});  // in reach
  Steps(30);
  EXPECT_FLOAT_EQ(orc->skills.attack->nowCoolTime, 0.0f) << "a quiet brain casts nothing";
  ai().SartAi();
  EXPECT_EQ(ai().my.Get(), orc);
  EXPECT_FALSE(orc->nav->IsStopped());
  EXPECT_EQ(ai().backPos, glm::vec3(3, 0, 3));
  // Waking must not add the attack to the list a second time.
  EXPECT_EQ(ai().skills.size(), 1u);
  Steps(30);
  EXPECT_GT(orc->skills.attack->nowCoolTime, 0.0f);
}

TEST_F(AiWalking, ReSetBackSendsTheUnitToWhereItWasBorn) {
  EXPECT_EQ(ai().BornPos(), glm::vec3(2, 0, 5));
  orc->nav->SetEnabled(false);
  orc->Trans().SetPosition({7, 0, 2});
  orc->nav->SetEnabled(true);
  // backPos and targetPos both hold a wrong point, so the checks pass only if ReSetBack replaces
  // the home and plans a new walk to it.
  ai().backPos = {9, 0, 9};
  ai().targetPos = {9, 0, 9};  // where it was walking
  ai().target = nullptr;
  ai().aiTypeNow = AiType::chase;
  ai().isWaitRun = true;
  ai().ReSetBack();
  EXPECT_EQ(ai().backPos, glm::vec3(2, 0, 5));
  EXPECT_LT(glm::distance(orc->nav->Destination(), glm::vec3(2, 0, 5)), 0.1f);
  EXPECT_FALSE(orc->nav->IsStopped());
}

TEST_F(AiWalking, TheHerosStepUpkeepCountsTimeSinceItsCastAndHoldsItWhileThePlayerSteers) {
  players->SetHero(knight);
  // SetHero may have added skills, so the set is cut down to one attack; the cast below can then
  // be no other skill. It has to come before Init.
  knight->skills = SkillUnit{};
  knight->skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack, 1.5f);
  AiBase& brain = Ai(*knight);
  brain.Init(nullptr);
  brain.CancelInvoke("Run");
  Steps(5);
  // Five steps of 0.02 s add up to 0.1 s.
  EXPECT_NEAR(brain.lastAttackTime, 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(ai().lastAttackTime, 0.0f) << "only the hero keeps the count";

  knight->SetTarget(orc);
  // The orc is 0.5 from the knight, within the attack's reach of 1.5, so this Run casts instead of
  // walking.
  orc->Trans().SetPosition({8.5f, 0, 5});
  brain.Run();
  EXPECT_FLOAT_EQ(brain.lastAttackTime, 0.0f) << "a cast resets it";

  knight->isSkilling = false;  // the cast is over
  knight->nav->SetStopped(false);
  players->isPlayerMove = 0.1f;
  Steps(1);
  EXPECT_TRUE(knight->nav->IsStopped());
}

TEST_F(AiWalking, TheFightBackTimeRunsOutInTheStepAndSendsTheUnitHome) {
  ai().backPos = {4, 0, 4};
  ai().targetPos = {8, 0, 8};
  // 0.03 is no multiple of the step: the first step leaves 0.01, and the second stops at 0 instead
  // of going to -0.01. Reaching 0 is what copies backPos into targetPos, so the first step must
  // leave targetPos alone.
  ai().lobbyBattleTime = 0.03f;
  Steps(1);
  EXPECT_NEAR(ai().lobbyBattleTime, 0.01f, 1e-4f);
  EXPECT_EQ(ai().targetPos, glm::vec3(8, 0, 8));
  Steps(1);
  EXPECT_FLOAT_EQ(ai().lobbyBattleTime, 0.0f);
  EXPECT_EQ(ai().targetPos, glm::vec3(4, 0, 4));
}

TEST_F(AiWalking, OutsideTheLobbyAHitChangesNothing) {
  ai().ReciveDamage(knight);
  EXPECT_FLOAT_EQ(ai().lobbyBattleTime, 0.0f);
}

}  // namespace
}  // namespace game::testing
