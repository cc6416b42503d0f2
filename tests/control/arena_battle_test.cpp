// A fight in the arena scene with every unit on its AI: once the opening volleys have filled the
// object pool, shots, hits, sounds and charges come and go without a heap allocation (Bullet's
// proxies, routine frames and the pool's queues are recycled).

#include <gtest/gtest.h>

#include "../platform/storage/temp_folder.h"
#include "app/game_components.h"
#include "control/arena_battle.h"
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
// By then the opening volleys and the first deaths have filled the pool and its queues.
constexpr float kWarmSeconds = 35.0f;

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
  setup.allies = {"KingdomSwordman", "KingdomArcher", "KingdomMage"};
  // Melee, ranged, runaway and charging kinds, enough of them for the fight to last.
  setup.enemies = {"OrcHead",         "OrcHead",         "GolemRock",   "GolemRock",
                   "SkeletonAngry",   "KingdomArcher",   "KingdomMage", "FatGhostSoul",
                   "WerewolfHead",    "KingdomSpearman", "GolemRock",   "GolemRock",
                   "KingdomSpearman", "OrcHead"};
  setup.level = 30;
  ASSERT_EQ(battle.Start(world, setup), "");
  Run(kWarmSeconds);
  // The first time more copies of a template are out at once than ever before, the pool makes
  // one: that frame may allocate. Every other frame recycles and must not.
  constexpr int kFrames = 500;
  int frames = 0, recycledFrames = 0;
  uint64_t allocations = 0;
  for (; frames < kFrames && !battle.Over(); ++frames) {
    const size_t objects = world.ObjectCount();
    engine::AllocScope scope;
    world.Frame(kFrame);
    battle.Observe();
    if (world.ObjectCount() != objects) continue;
    ++recycledFrames;
    allocations += scope.Allocations();
  }
  EXPECT_EQ(allocations, 0u) << "over " << recycledFrames << " frames that made no new object";
  EXPECT_GE(recycledFrames, kFrames / 2) << "the fight went on, over " << frames << " frames";
}

}  // namespace
}  // namespace game
