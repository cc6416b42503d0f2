// Where the movement patterns send a unit: ping-pong legs, the steps around a target, the
// keep-home leash, and a companion without a target going to its owner.

#include <gmock/gmock.h>

#include <glm/gtx/norm.hpp>

#include "control_fixture.h"

namespace game::testing {
namespace {

// Checks the point that SetTargetPos picks for each movement pattern, apart from any walking. An
// orc and a knight stand 2 units apart, and each test sets aiTypeNow and target, calls
// SetTargetPos and reads targetPos. No frames run between those calls, so positions stay put and
// the expected points can be worked out exactly. Ping-pong and around keep state in the brain from
// one call to the next, so there the number and order of calls matter. The last test goes through
// Run instead, where the brain itself chooses the pattern.
class AiPatterns : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    orc = &Unit("OrcHead", &game.Gm().enemyList, {5, 0, 5});
    knight = &Unit("RookieNight", &game.Gm().friendsList, {7, 0, 5});
    orc->skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack, 1.5f);
    Ai(*orc).Init(nullptr);
  }
  AiBase& ai() { return Ai(*orc); }
  glm::vec3 Here() const { return orc->Trans().Position(); }

  UnitBace* orc = nullptr;
  UnitBace* knight = nullptr;
};

MATCHER_P(Near, expected, "") {
  // The tolerance applies to the distance between the two points, not to each coordinate.
  return glm::distance(arg, expected) < 1e-4f;
}

TEST_F(AiPatterns, PingPongRunsBothLegsFromItsAnchorThenChases) {
  struct Case {
    AiType type;
    glm::vec3 leg1, leg2;
  };
  const Case cases[] = {
      {AiType::pingPud, {0, 0, 15}, {0, 0, -15}},
      {AiType::pingPlr, {-7.5f, 0, 0}, {7.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    for (int cycle = 0; cycle < 4; ++cycle) {  // either leg may come first
      ai().target = knight;
      ai().aiTypeNow = c.type;
      // The first call of a cycle stores the anchor and raises one way flag, the second takes the
      // opposite leg from the same anchor, and the third clears both flags and aims at the target.
      // With the orc at (5, 0, 5), pingPlr gives (-2.5, 0, 5) and (12.5, 0, 5) in either order,
      // then the knight at (7, 0, 5).
      ai().SetTargetPos();
      const glm::vec3 anchor = ai().pingPPos;
      EXPECT_THAT(anchor, Near(Here()));
      const bool firstWasLeg1 = ai().way1PingP;
      EXPECT_NE(ai().way1PingP, ai().way2PingP);
      EXPECT_THAT(ai().targetPos, Near(anchor + (firstWasLeg1 ? c.leg1 : c.leg2)));
      EXPECT_FLOAT_EQ(ai().skillColdPlusAiType, 2.0f);

      ai().SetTargetPos();
      EXPECT_TRUE(ai().way1PingP && ai().way2PingP);
      EXPECT_THAT(ai().targetPos, Near(anchor + (firstWasLeg1 ? c.leg2 : c.leg1)));

      ai().SetTargetPos();
      EXPECT_FALSE(ai().way1PingP || ai().way2PingP);
      EXPECT_THAT(ai().targetPos, Near(knight->Trans().Position()));
    }
  }
}

TEST_F(AiPatterns, AroundStepsSixtyDegreesAndWrapsAfterAFullTurn) {
  ai().aiTypeNow = AiType::around;
  ai().target = knight;
  const glm::vec3 centre = knight->Trans().Position();
  // The angle is raised before it is used, so the first point is at 60 and not at 0. 360 is still
  // used as it is; the call after it starts again at 0.
  const float expected[] = {60, 120, 180, 240, 300, 360, 0, 60};
  for (float rota : expected) {
    ai().SetTargetPos();
    EXPECT_FLOAT_EQ(ai().aroundRota, rota);
    // Angles run from +z towards +x: at 60 degrees the point is (7 + 1.732, 0, 5 + 1), or about
    // (8.73, 0, 6).
    const float r = glm::radians(rota);
    // spellDistance 1.5 is below the smallest radius of 2
    EXPECT_THAT(ai().targetPos, Near(centre + 2.0f * glm::vec3(std::sin(r), 0, std::cos(r))));
  }
  // Losing the target also resets the angle, so a later target is circled from the start.
  ai().target = nullptr;
  ai().SetTargetPos();
  EXPECT_FLOAT_EQ(ai().aroundRota, 0.0f);
  EXPECT_THAT(ai().targetPos, Near(ai().backPos));
}

TEST_F(AiPatterns, KeepHomeLeashesTheUnitToItsHome) {
  ai().aiTypeNow = AiType::keepHome;
  ai().target = knight;
  const glm::vec3 home{5, 0, 5};
  struct Case {
    const char* name;
    float reach;
    glm::vec3 unitAt, targetAt;
  };
  const Case cases[] = {
      {"target within the leash of 4: go for it", 1.5f, home, {8, 0, 5}},
      {"target beyond the leash: idle near home", 1.5f, home, {9.5f, 0, 5}},
      {"unit beyond the leash of 4: back past home", 1.5f, {0.5f, 0, 5}, {1, 0, 5}},
      {"reach 6 gives a leash of 7", 6.0f, home, {9, 0, 9}},
  };
  for (const Case& c : cases) {
    ai().runingSkill->spellDistance = c.reach;
    ai().backPos = home;
    orc->Trans().SetPosition(c.unitAt);
    knight->Trans().SetPosition(c.targetAt);
    ai().SetTargetPos();
    // A reach below 4 gives the minimum leash of 4, otherwise the leash is the reach plus 1: 1.5
    // gives 4 and 6 gives 7.
    const float leash = c.reach < 4 ? 4.0f : c.reach + 1;
    const float toTarget = glm::distance(c.unitAt, c.targetAt);
    // The distance to the target is tested first, and the unit's distance from home only when the
    // target is near enough. In the third case the target is 0.5 away but home is 4.5 away, over
    // the leash of 4, so the unit is sent to the far side of home: (5, 0, 5) + 4 * (1, 0, 0) = (9,
    // 0, 5).
    if (toTarget > leash) {
      // Only the distance from home is fixed here; the direction is left open.
      EXPECT_NEAR(glm::distance(ai().targetPos, home), leash, 1e-4f) << c.name;
    } else if (glm::distance(c.unitAt, home) > leash) {
      EXPECT_THAT(ai().targetPos, Near(home + leash * glm::normalize(home - c.unitAt))) << c.name;
    } else {
      EXPECT_THAT(ai().targetPos, Near(c.targetAt)) << c.name;
    }
    EXPECT_FLOAT_EQ(ai().skillColdPlusAiType, 0.5f);
  }
}

TEST_F(AiPatterns, RunAwayFleesFifteenUnitsBehind) {
  ai().aiTypeNow = AiType::runAway;
  orc->Trans().SetEulerAngles({0, 0, 0});  // facing +z
  // Ten calls, because the direction may differ between them; each must keep the length of 15 and
  // stay in the half plane behind the unit.
  for (int i = 0; i < 10; ++i) {
    ai().SetTargetPos();
    const glm::vec3 flight = ai().targetPos - Here();
    EXPECT_NEAR(glm::length(flight), 15.0f, 1e-3f);
    EXPECT_LE(flight.z, 1e-3f) << "behind the unit";
  }
}

TEST_F(AiPatterns, ACompanionWithoutATargetWalksToItsOwnerWithAWiderStop) {
  UnitBace& mage = Unit("DarkMage", &game.Gm().friendsList, {2, 0, 2});
  mage.skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack);
  mage.SetOwner(knight);
  Ai(mage).Init(nullptr);
  mage.SetTarget(nullptr);
  // The first Run only uses up the one-off stop and sets isWaitRun; the second one picks the
  // pattern and starts the walk.
  Ai(mage).Run();  // arrived where it stood: stops once
  EXPECT_TRUE(Ai(mage).isWaitRun);
  Ai(mage).Run();
  EXPECT_EQ(Ai(mage).aiTypeNow, AiType::friendlyFllow);
  // The owner's position becomes the companion's home, so the usual way back home leads to the
  // owner.
  EXPECT_THAT(Ai(mage).backPos, Near(knight->Trans().Position()));
  EXPECT_FLOAT_EQ(mage.nav->StoppingDistance(), 1.5f);
  EXPECT_LT(glm::distance(mage.nav->Destination(), knight->Trans().Position()), 0.5f);
  EXPECT_FALSE(mage.nav->IsStopped());
  EXPECT_FALSE(Ai(mage).isWaitRun);
}

}  // namespace
}  // namespace game::testing
