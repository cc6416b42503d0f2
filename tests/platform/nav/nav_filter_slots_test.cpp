// DetourCrowd holds 16 query filters; agents share them by the set of areas they may walk.

#include <gtest/gtest.h>

#include "platform/nav/nav_mesh_agent.h"

namespace engine {
namespace {

// Five 4 x 4 strips side by side along x, areas 0 to 4.
NavMeshSource Strips() {
  NavMeshSource source;
  for (int a = 0; a < 5; ++a) {
    const float x = 4.0f * a;
    source.polygons.push_back({a, 0.0f, {{x, 0}, {x + 4, 0}, {x + 4, 4}, {x, 4}}});
  }
  return source;
}

class FilterSlots : public ::testing::Test {
 protected:
  void SetUp() override { world.Get<Navigation>().Build(Strips(), "strips"); }
  NavMeshAgent& Agent(int32_t mask, glm::vec3 at = {2, 0, 2}) {
    GameObject& object = world.CreateObject("unit");
    object.Trans().SetPosition(at);
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    agent.SetAreaMask(mask);
    return agent;
  }
  // Walks toward the middle of strip 1 and returns the largest x reached.
  float FarthestTowardStrip1(NavMeshAgent& agent) {
    agent.SetDestination({5.5f, 0, 2});
    float farthest = 0;
    for (int i = 0; i < 200; ++i) {
      world.Frame(0.02f);
      farthest = std::max(farthest, agent.Trans().Position().x);
    }
    return farthest;
  }
  World world;
};

TEST_F(FilterSlots, OverflowSharesANarrowerFilterAndAFreedSlotIsReused) {
  // Fifteen distinct area sets take every slot: {0} on strip 0, and on strip 4 (so that each
  // stands on its own areas) {4} and {4} with each set of areas 0-3 but {0, 1} and all four.
  std::vector<NavMeshAgent*> holders;
  holders.push_back(&Agent(0b00001, {2, 0, 3.5f}));
  for (int32_t mask = 0; mask < 15; ++mask) {
    if (mask != 0b0011) holders.push_back(&Agent(0b10000 | mask, {18, 0, 2}));
  }
  // Out of slots: {0, 1} walks with {0} only, never with a wider set.
  NavMeshAgent& squeezed = Agent(0b0011);
  ASSERT_TRUE(squeezed.IsOnNavMesh());
  EXPECT_LT(FarthestTowardStrip1(squeezed), 4.05f);

  holders[5]->SetEnabled(false);  // frees a slot
  NavMeshAgent& exact = Agent(0b0011);
  EXPECT_GT(FarthestTowardStrip1(exact), 5.0f);
}

TEST_F(FilterSlots, AMaskOfAreasTheMeshLacksKeepsTheAgentOnTheAreaItStandsOn) {
  NavMeshAgent& agent = Agent(int32_t(1u << 20));
  world.Frame(0.02f);
  EXPECT_TRUE(agent.IsOnNavMesh()) << "never taken off the mesh by its mask";
  EXPECT_EQ(agent.StandingArea(), 0);
  EXPECT_LT(FarthestTowardStrip1(agent), 4.0f) << "but it walks no other area";
  agent.SetAreaMask(-1);
  EXPECT_EQ(agent.StandingArea(), -1);
  EXPECT_GT(FarthestTowardStrip1(agent), 5.0f);
}

}  // namespace
}  // namespace engine
