// A first-stage scene played in full auto from its load, the way a run reaches it: the lobby,
// the party, then stage scene 1 (its prepare list makes the copies of its spawn and boss tables
// and their shots ready at load). Every wave size of the stage, the map change and the boss
// room go by, with rune offers, coins, crates and grass, and no step allocates until the play
// ends (the portal to the next scene, or the game-over screen with its saves).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "adventure/ad_mode_manager.h"
#include "control/player_manager.h"
#include "core/enums/unit_name.h"
#include "platform/data/scene_manager.h"
#include "platform/util/alloc_counter.h"
#include "platform/util/run_control.h"
#include "runes/ui_game_over.h"
#include "support/game_world.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

constexpr int kLobbyScene = 0, kFirstStage = 1;
constexpr int kBossRoom = 8;
constexpr int kMaxFrames = 50 * 1200;  // 20 minutes of game time at most

TEST(WarmStageTest, AWholeStagePlaysWithoutAnAllocationOnceLoaded) {
  ASSERT_TRUE(engine::AllocCounter::Active());
  testing::GameWorld game;
  engine::World& world = game.world;
  world.Rng().Seed(20240501);
  auto& scenes = world.Get<engine::SceneManager>();
  ASSERT_FALSE(scenes.LoadScene(kLobbyScene).Failed());
  PlayerManager& players = *PlayerManager::Instance();
  players.friendPrafe1 = players.dicAllUnitName[UnitName::RookieNight];
  players.friendPrafe2 = players.dicAllUnitName[UnitName::DarkMage];
  ASSERT_FALSE(scenes.LoadScene(kFirstStage).Failed());

  const engine::RunControl& run = world.Get<engine::RunControl>();
  const UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  // The play ends where the game-over screen opens (it writes the rune saves) or where the
  // portal asks for the next scene (from there on it is that scene's load).
  const auto over = [&] {
    const UIGameOver* screen = ui->gameOverModal.Get();
    return run.Ended() || scenes.ActiveScene() != kFirstStage || scenes.LoadPending() ||
           (screen && screen->IsShown());
  };

  // Where a counted frame's allocations come from, should there be any (see the failure).
  engine::AllocCounter::SetTracing(true);
  uint64_t allocations = 0, steps = 0;
  int frames = 0, madeObjects = 0, topRoom = 0;
  for (; frames < kMaxFrames && !over(); ++frames) {
    const size_t objects = world.ObjectCount();
    const uint64_t stepsBefore = world.Time().PhysicsStepCount();
    const size_t traced = engine::AllocCounter::TraceSize();
    engine::AllocScope scope;
    world.Frame(0.02f);
    if (over()) {
      engine::AllocCounter::DropTraceFrom(traced);
      break;
    }
    allocations += scope.Allocations();
    steps += world.Time().PhysicsStepCount() - stepsBefore;
    if (world.ObjectCount() > objects) ++madeObjects;
    if (const AdModeManager* quest = AdModeManager::Instance()) {
      topRoom = std::max(topRoom, quest->roomLvTotal);
    }
  }
  if (allocations > 0) engine::AllocCounter::WriteTrace(STDERR_FILENO);
  engine::AllocCounter::SetTracing(false);
  EXPECT_EQ(allocations, 0u) << "over " << steps << " physics steps in " << frames << " frames";
  EXPECT_EQ(madeObjects, 0) << "frames that made objects the scene's list left out";
  EXPECT_GE(topRoom, kBossRoom) << "the stage went on to its boss";
  EXPECT_GT(steps, 5000u);
}

}  // namespace
}  // namespace game
