// A fight in the arena scene with every unit on its AI: once the opening volleys have filled the
// object pool, shots, hits, sounds and charges come and go without a heap allocation (Bullet's
// proxies, routine frames and the pool's queues are recycled).

#include <gtest/gtest.h>

#include "../platform/storage/temp_folder.h"
#include "control/arena_battle.h"
#include "core/game_components.h"
#include "platform/data/component_registry.h"
#include "platform/data/game_data.h"
#include "platform/data/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/util/alloc_counter.h"

namespace game {
namespace {

constexpr int kArenaScene = 40;
constexpr float kFrame = 0.02f;

class ArenaBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Storage::SetDataFolder(saves.Path());
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::LoadGameData(world, GAME_DATA_DIR);
    ASSERT_FALSE(world.Get<engine::SceneManager>().LoadScene(kArenaScene).Failed());
  }
  void Run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) {
      world.Frame(kFrame);
      battle.Observe();
    }
  }

  engine::testing::TempFolder saves;
  engine::World world;
  ArenaBattle battle;
};

TEST_F(ArenaBattleTest, WarmFightAllocatesNothingWithTheLogOff) {
  ASSERT_TRUE(engine::AllocCounter::Active());
  ArenaSetup setup;
  // No companions: each summoning brings new units, which the pool copies the first time.
  setup.allies = {"DarkMage", "GoblinArcher", "KingdomSwordman", "KingdomArcher", "KingdomMage"};
  // Melee, ranged, runaway and charging kinds.
  setup.enemies = {"Wolf",         "KingdomArcher", "KingdomMage",
                   "FatGhostSoul", "WerewolfHead",  "KingdomSpearman"};
  setup.level = 30;
  ASSERT_EQ(battle.Start(world, setup), "");
  Run(15.0f);
  const uint64_t steps = world.Time().PhysicsStepCount();
  engine::AllocScope scope;
  Run(10.0f);
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_EQ(world.Time().PhysicsStepCount() - steps, 500u);
  EXPECT_FALSE(battle.Over()) << "the fight went on while counted";
}

}  // namespace
}  // namespace game
