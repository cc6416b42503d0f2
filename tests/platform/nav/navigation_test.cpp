#include "platform/nav/navigation.h"

#include <gtest/gtest.h>

#include "nav_test_scene.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/util/alloc_counter.h"

namespace engine {
namespace {

using nav_test::Bit;
using nav_test::kShared;

class TwoRooms : public ::testing::Test {
 protected:
  void SetUp() override { nav_test::BuildTwoRooms(world); }

  NavMeshAgent& Agent(glm::vec3 at) {
    GameObject& object = world.CreateObject("unit");
    object.Trans().SetPosition(at);
    return object.AddComponent<NavMeshAgent>();
  }

  // Steps until the agent stands still near its goal; false on timeout.
  bool WalkUntilStill(NavMeshAgent& agent, float seconds, void (*each)(NavMeshAgent&) = nullptr) {
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
      world.Frame(0.02f);
      if (each) each(agent);
      if (!agent.PathPending() && agent.RemainingDistance() <= agent.StoppingDistance() &&
          glm::length(agent.Velocity()) < 1e-3f) {
        return true;
      }
    }
    ADD_FAILURE() << "still walking: at " << agent.Trans().Position().x << ","
                  << agent.Trans().Position().z << " remaining " << agent.RemainingDistance()
                  << " speed " << glm::length(agent.Velocity()) << " pending "
                  << agent.PathPending();
    return false;
  }

  World world;
  Navigation& nav = world.Get<Navigation>();
};

bool InWall(glm::vec3 p) {
  return p.x > 19.0f && p.x < 20.0f && p.z < 8.5f;
}
bool InCorridorB(glm::vec3 p) {
  return p.x > 10.5f && p.x < 15.5f && p.z < 4.0f;
}

TEST_F(TwoRooms, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
  NavMeshAgent& agent = Agent({5, 0, 2});
  agent.SetStoppingDistance(0.5f);
  const glm::vec3 goal(23, 0, 2);
  ASSERT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_TRUE(agent.PathPending());
  // While planning the remaining distance is the straight line.
  EXPECT_NEAR(agent.RemainingDistance(), 18.0f, 1e-3f);

  NavPath path;
  ASSERT_TRUE(nav.CalculatePath({5, 0, 2}, goal, -1, path));
  EXPECT_EQ(path.status, NavPathStatus::kComplete);
  float pathLength = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    pathLength += glm::distance(path.corners[i - 1], path.corners[i]);
  }
  EXPECT_GT(pathLength, 18.0f + 5.0f);  // over the top of the wall and back down

  float lastRemaining = -1, maxZ = 0;
  int steps = 0, cruising = 0;
  bool hitWall = false;
  for (; steps < 1500; ++steps) {
    world.Frame(0.02f);
    const glm::vec3 p = agent.Trans().Position();
    hitWall |= InWall(p);
    maxZ = std::max(maxZ, p.z);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    const float remaining = agent.RemainingDistance();
    const float speed = glm::length(agent.Velocity());
    if (steps == 5) {
      EXPECT_NEAR(remaining, pathLength, 0.5f);
    }
    if (lastRemaining > 2.0f && remaining > 2.0f && speed > 0.99f * agent.Speed()) {
      // Cruising: the path shrinks by what the velocity covers, and the unit faces its motion.
      ++cruising;
      EXPECT_NEAR(lastRemaining - remaining, speed * 0.02f, 0.05f) << "step " << steps;
      EXPECT_GT(glm::dot(agent.Trans().Forward(), agent.Velocity() / speed), 0.5f);
    }
    EXPECT_LE(speed, agent.Speed() + 1e-3f);
    lastRemaining = remaining;
    if (!agent.PathPending() && remaining <= 0.5f && speed < 1e-3f) break;
  }
  EXPECT_FALSE(hitWall);
  EXPECT_GT(maxZ, 8.5f);
  EXPECT_GT(cruising, 100);
  EXPECT_LT(steps, 1500);
  EXPECT_TRUE(agent.HasPath());
  const float left = glm::distance(agent.Trans().Position(), goal);
  EXPECT_LE(left, 0.5f + 0.05f);
  EXPECT_GT(left, 0.2f);  // it stopped short instead of walking onto the goal
  EXPECT_NEAR(agent.RemainingDistance(), left, 0.05f);
  // Walking time agrees with the path length at the agent's speed.
  EXPECT_NEAR(steps * 0.02f, (pathLength - 0.5f) / agent.Speed(), 1.0f);
}

TEST_F(TwoRooms, MaskWithoutACorridorPlansThroughTheOther) {
  NavMeshAgent& agent = Agent({5, 0, 2});
  agent.SetAreaMask(~Bit(15));
  ASSERT_TRUE(agent.SetDestination({13, 0, 8}));  // the far end of corridor A
  ASSERT_TRUE(agent.SetDestination({23, 0, 2}));
  bool usedB = false;
  for (int i = 0; i < 1500 && !usedB; ++i) {
    world.Frame(0.02f);
    usedB = InCorridorB(agent.Trans().Position());
    if (!agent.PathPending() && agent.RemainingDistance() < 1e-2f) break;
  }
  EXPECT_FALSE(usedB);
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::kComplete);
  EXPECT_LT(glm::distance(agent.Trans().Position(), glm::vec3(23, 0, 2)), 0.1f);
}

// The AI asks for its chased unit's position twice a second: a goal that moved a little moves
// the end of the path at once, one that moved far (or behind a wall) is planned anew.
TEST_F(TwoRooms, AGoalMovedALittleKeepsThePathOneMovedFarIsPlannedAnew) {
  NavMeshAgent& agent = Agent({2, 0, 2});
  ASSERT_TRUE(agent.SetDestination({8, 0, 2}));
  for (int i = 0; i < 20 && agent.PathPending(); ++i) world.Frame(0.02f);
  ASSERT_FALSE(agent.PathPending());

  ASSERT_TRUE(agent.SetDestination({8, 0, 3.5f}));
  EXPECT_FALSE(agent.PathPending());
  EXPECT_LT(glm::distance(agent.Destination(), glm::vec3(8, 0, 3.5f)), 1e-2f);
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::kComplete);
  ASSERT_TRUE(WalkUntilStill(agent, 10.0f));
  EXPECT_LT(glm::distance(agent.Trans().Position(), glm::vec3(8, 0, 3.5f)), 0.1f);

  ASSERT_TRUE(agent.SetDestination({23, 0, 2}));
  EXPECT_TRUE(agent.PathPending());
  ASSERT_TRUE(WalkUntilStill(agent, 20.0f));
  EXPECT_LT(glm::distance(agent.Trans().Position(), glm::vec3(23, 0, 2)), 0.1f);
}

TEST_F(TwoRooms, UnreachableDestinationsFailCleanly) {
  // Both rooms but no corridor: the path ends at room 0's edge nearest the goal.
  NavMeshAgent& walker = Agent({5, 0, 5});
  walker.SetAreaMask(Bit(3) | Bit(4));
  ASSERT_TRUE(walker.SetDestination({23, 0, 9}));
  EXPECT_TRUE(WalkUntilStill(walker, 20));
  EXPECT_EQ(walker.PathStatus(), NavPathStatus::kPartial);
  EXPECT_LT(walker.Trans().Position().x, 10.0f);
  EXPECT_GT(walker.Trans().Position().x, 9.0f);
  NavPath path;
  EXPECT_TRUE(nav.CalculatePath({5, 0, 5}, {23, 0, 9}, Bit(3) | Bit(4), path));
  EXPECT_EQ(path.status, NavPathStatus::kPartial);

  // Room 0 alone: no point of the agent's areas lies near the goal.
  NavMeshAgent& boxed = Agent({5, 0, 5});
  boxed.SetAreaMask(Bit(3));
  EXPECT_FALSE(boxed.SetDestination({23, 0, 5}));
  EXPECT_FALSE(boxed.HasPath());
  EXPECT_FALSE(boxed.PathPending());
  EXPECT_EQ(boxed.PathStatus(), NavPathStatus::kInvalid);
  EXPECT_EQ(boxed.RemainingDistance(), 0.0f);
  world.Frame(0.02f);
  EXPECT_EQ(boxed.Trans().Position(), glm::vec3(5, 0, 5));
  EXPECT_FALSE(nav.CalculatePath({5, 0, 5}, {23, 0, 5}, Bit(3), path));
  EXPECT_EQ(path.status, NavPathStatus::kInvalid);
}

TEST_F(TwoRooms, SamplingHonoursTheAreaMask) {
  struct Case {
    glm::vec3 point;
    float radius;
    int32_t mask;
    bool found;
    int area;
  };
  const Case cases[] = {
      {{5, 0, 5}, 20, -1, true, 3},
      {{5, 0, 5}, 20, Bit(3), true, 3},
      {{5, 0, 8}, 20, Bit(4) | kShared, true, 2},  // room 0 is closed: corridor A is nearest
      {{5, 0, 2}, 20, Bit(4) | kShared, true, 15},
      {{5, 0, 5}, 20, Bit(4), true, 4},
      {{5, 0, 5}, 5, Bit(4) | kShared, false, -1},
      {{5, 0, 5}, 20, Bit(5), false, -1},  // an area the mesh does not have
      {{5, 0, 5}, 20, 0, false, -1},
      {{40, 0, 5}, 5, -1, false, -1},
      {{5, 0, 5}, 0, -1, false, -1},
  };
  for (const Case& c : cases) {
    NavHit hit;
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " radius " << c.radius);
    EXPECT_EQ(nav.SamplePosition(c.point, c.radius, c.mask, hit), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_EQ(hit.area, c.area);
    EXPECT_LE(hit.distance, c.radius);
    EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f);
    EXPECT_FLOAT_EQ(hit.position.y, 0.0f);
    if (c.area != 3) {
      EXPECT_GE(hit.position.x, 9.8f);  // never inside room 0
    }
  }
  NavHit inside;
  ASSERT_TRUE(nav.SamplePosition({5, 1, 5}, 2, -1, inside));
  EXPECT_NEAR(glm::distance(inside.position, glm::vec3(5, 0, 5)), 0.0f, 1e-4f);
}

TEST_F(TwoRooms, DisabledAgentStaysWhereCodePutsItAndSnapsBackWhenEnabled) {
  NavMeshAgent& agent = Agent({5, 0, 5});
  ASSERT_TRUE(agent.SetDestination({8, 0, 5}));
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(agent.SetDestination({8, 0, 5}));
  agent.Trans().SetPosition({5, 0.5f, -1.5f});  // off the floor, south of room 0
  for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  EXPECT_EQ(agent.Trans().Position(), glm::vec3(5, 0.5f, -1.5f));

  agent.SetEnabled(true);
  EXPECT_TRUE(agent.IsOnNavMesh());
  const glm::vec3 settled = agent.Trans().Position();
  EXPECT_NEAR(settled.x, 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(settled.y, 0.0f);
  EXPECT_NEAR(settled.z, 0.4f, 0.21f);  // the wall keeps the agent radius off
  EXPECT_FALSE(agent.HasPath());        // enabling starts without a path

  // Too far from any floor: enabled but not on the mesh, and it stays put.
  agent.SetEnabled(false);
  agent.Trans().SetPosition({5, 0, -20});
  agent.SetEnabled(true);
  EXPECT_FALSE(agent.IsOnNavMesh());
  world.Frame(0.02f);
  EXPECT_EQ(agent.Trans().Position(), glm::vec3(5, 0, -20));
  // Warp puts it back.
  EXPECT_FALSE(agent.Warp({5, 0, -20}));
  EXPECT_TRUE(agent.Warp({2, 0, 2}));
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_EQ(agent.Trans().Position(), glm::vec3(2, 0, 2));
}

TEST_F(TwoRooms, CodeMovingAnEnabledAgentKeepsItsDestination) {
  NavMeshAgent& agent = Agent({5, 0, 5});
  ASSERT_TRUE(agent.SetDestination({23, 0, 9}));
  for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  agent.Trans().SetPosition({22, 0, 9.2f});  // a warp pad in room 1
  world.Frame(0.02f);
  EXPECT_GT(agent.Trans().Position().x, 21.5f);
  EXPECT_TRUE(WalkUntilStill(agent, 5));
  EXPECT_LT(glm::distance(agent.Trans().Position(), glm::vec3(23, 0, 9)), 0.1f);
}

TEST_F(TwoRooms, CodeSteeringAStoppedAgentIsHeldOnItsAreas) {
  // The stick moves the hero itself while its agent stands: walls and closed areas hold it.
  NavMeshAgent& agent = Agent({8, 0, 5});
  agent.SetAreaMask(Bit(3) | kShared);
  agent.SetStopped(true);
  for (int i = 0; i < 40; ++i) {
    agent.Trans().SetPosition(agent.Trans().Position() + glm::vec3(0.1f, 0, 0));
    world.Frame(0.02f);
  }
  EXPECT_NEAR(agent.Trans().Position().x, 9.6f, 0.25f);  // room 0's east wall
  agent.Trans().SetPosition({12, 0, 2});                 // into corridor B
  for (int i = 0; i < 60; ++i) {
    agent.Trans().SetPosition(agent.Trans().Position() + glm::vec3(0.1f, 0, 0));
    world.Frame(0.02f);
  }
  EXPECT_NEAR(agent.Trans().Position().x, 16.0f, 0.25f);  // room 1 (area 4) is closed
  EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(TwoRooms, StoppedAgentHoldsItsPath) {
  NavMeshAgent& agent = Agent({2, 0, 5});
  ASSERT_TRUE(agent.SetDestination({8, 0, 5}));
  for (int i = 0; i < 30; ++i) world.Frame(0.02f);
  ASSERT_GT(glm::length(agent.Velocity()), 1.0f);
  // Asking for the goal it already walks to keeps the path: nothing to plan.
  ASSERT_FALSE(agent.PathPending());
  EXPECT_TRUE(agent.SetDestination({8, 0, 5}));
  EXPECT_FALSE(agent.PathPending());
  agent.SetStopped(true);
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  const glm::vec3 held = agent.Trans().Position();
  for (int i = 0; i < 30; ++i) world.Frame(0.02f);
  EXPECT_LT(glm::distance(agent.Trans().Position(), held), 1e-3f);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_NEAR(agent.RemainingDistance(), 8.0f - held.x, 1e-2f);
  agent.SetStopped(false);
  EXPECT_TRUE(WalkUntilStill(agent, 5));
  EXPECT_LT(glm::distance(agent.Trans().Position(), glm::vec3(8, 0, 5)), 0.1f);

  agent.SetDestination({2, 0, 5});
  for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
  for (int i = 0; i < 50; ++i) world.Frame(0.02f);
  EXPECT_LT(glm::length(agent.Velocity()), 1e-3f);
}

TEST_F(TwoRooms, ChangingTheMaskReplans) {
  NavMeshAgent& agent = Agent({5, 0, 2});
  ASSERT_TRUE(agent.SetDestination({23, 0, 2}));
  for (int i = 0; i < 20; ++i) world.Frame(0.02f);  // heading east for corridor B
  ASSERT_LT(agent.Trans().Position().z, 4.0f);
  ASSERT_LT(agent.Trans().Position().x, 9.0f);
  agent.SetAreaMask(~Bit(15));
  EXPECT_TRUE(agent.PathPending());
  static bool usedB;
  usedB = false;
  EXPECT_TRUE(WalkUntilStill(agent, 30,
                             [](NavMeshAgent& a) { usedB |= InCorridorB(a.Trans().Position()); }));
  EXPECT_FALSE(usedB);
  EXPECT_LT(glm::distance(agent.Trans().Position(), glm::vec3(23, 0, 2)), 0.1f);
}

TEST_F(TwoRooms, NarrowingTheMaskUnderAnAgentNeitherMovesItNorTakesItOff) {
  // A battle starts in room 1 while the hero still stands in room 0.
  NavMeshAgent& hero = Agent({5, 0, 5});
  world.Frame(0.02f);
  hero.SetAreaMask(Bit(4) | kShared);
  world.Frame(0.02f);
  EXPECT_EQ(hero.Trans().Position(), glm::vec3(5, 0, 5)) << "no jump to the nearest corridor";
  EXPECT_TRUE(hero.IsOnNavMesh());
  EXPECT_EQ(hero.StandingArea(), 3);
  NavHit hit;
  EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, 1, hero.AreaMask(), hit)) << "room 0 stays closed";

  // It walks off room 0 onto the corridor and from there on keeps to its mask.
  ASSERT_TRUE(hero.SetDestination({23, 0, 5}));
  for (int i = 0; i < 600 && hero.StandingArea() >= 0; ++i) world.Frame(0.02f);
  EXPECT_EQ(hero.StandingArea(), -1);
  EXPECT_TRUE(WalkUntilStill(hero, 20));
  EXPECT_LT(glm::distance(hero.Trans().Position(), glm::vec3(23, 0, 5)), 0.1f);
  hero.SetDestination({5, 0, 5});
  float west = 100.0f;
  for (int i = 0; i < 600; ++i) {
    world.Frame(0.02f);
    west = std::min(west, hero.Trans().Position().x);
  }
  EXPECT_GT(west, 9.5f) << "once off room 0 it does not walk back in";

  // Narrowed to a mask with no area of the mesh, it still stands on the mesh.
  NavMeshAgent& lost = Agent({20, 0, 9.5f});
  world.Frame(0.02f);
  lost.SetAreaMask(Bit(20));
  world.Frame(0.02f);
  EXPECT_TRUE(lost.IsOnNavMesh());
  EXPECT_EQ(lost.Trans().Position(), glm::vec3(20, 0, 9.5f));
}

TEST_F(TwoRooms, SceneUnloadDropsTheMesh) {
  NavMeshAgent& agent = Agent({5, 0, 5});
  ASSERT_TRUE(agent.IsOnNavMesh());
  nav.OnSceneUnload();
  EXPECT_FALSE(nav.HasMesh());
  EXPECT_FALSE(agent.IsOnNavMesh());
  NavHit hit;
  EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, 20, -1, hit));
  world.Frame(0.02f);
  // The next scene's mesh takes the enabled agent back.
  nav_test::BuildTwoRooms(world);
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.SetDestination({8, 0, 5}));
}

TEST_F(TwoRooms, SteadyStepsAllocateNothing) {
  for (int i = 0; i < 20; ++i) {
    NavMeshAgent& agent = Agent({1.0f + (i % 5) * 2.0f, 0, 1.0f + (i / 5) * 2.0f});
    agent.SetDestination({23, 0, 5});
  }
  for (int i = 0; i < 50; ++i) world.Frame(0.02f);
  AllocScope scope;
  for (int i = 0; i < 50; ++i) world.Frame(0.02f);
  EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace engine
