// A fight in the arena scene with every unit on its AI: the scene made the pool's copies ready at
// load, so shots, hits, buffs, sounds, summons and charges come and go without a new object and,
// once under way, without a heap allocation (Bullet's proxies, routine frames, the pool's queues
// and the units' hooks and skill records are recycled).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../platform/storage/temp_folder.h"
#include "app/game_components.h"
#include "control/arena_battle.h"
#include "control/player_manager.h"
#include "core/game_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/game_data.h"
#include "platform/data/scene_manager.h"
#include "platform/nav/navigation.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/util/alloc_counter.h"

namespace game {
namespace {

constexpr int kLobbyScene = 0, kArenaScene = 40;
constexpr float kFrame = 0.02f;

class ArenaBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Storage::SetDataFolder(saves.Path());
    world.Rng().Seed(20240501);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    // Set up as the program sets up a game (the arena's prepare list was rehearsed that way):
    // the navigation's area masks before any mesh is built, then the lobby first.
    world.Get<engine::Navigation>().SetAreaMasks(GameManager::AreaMasksInUse());
    engine::LoadGameData(world, GAME_DATA_DIR);
    auto& scenes = world.Get<engine::SceneManager>();
    ASSERT_FALSE(scenes.LoadScene(kLobbyScene).Failed());
    ASSERT_FALSE(scenes.LoadScene(kArenaScene).Failed());
    // An arena fight is no run: the hero takes no runes (no presets of a first play either).
    if (PlayerManager* players = PlayerManager::Instance()) players->SetHeroRunes(nullptr, {});
  }

  engine::testing::TempFolder saves;
  engine::World world;
  ArenaBattle battle;
};

// Every hero kit leads, with two other kits as its companions, so each kit's shots, buffs and
// summons are measured both as hero and as companion. The arena's prepare list (rehearsed on
// these fights by tools/gen_prepare.py) made every copy the fight takes ready at load.
class WarmFightTest : public ArenaBattleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WarmFightTest, FromItsFirstFrameMakesNoObjectAndAllocatesNothing) {
  ASSERT_TRUE(engine::AllocCounter::Active());
  const std::vector<std::string> kits = {"RookieNight",      "DarkMage",           "GoblinArcher",
                                         "SkeletonFireKing", "SkeletonPoisonMage", "GhostAcidClaw"};
  const size_t at = std::find(kits.begin(), kits.end(), GetParam()) - kits.begin();
  ASSERT_LT(at, kits.size());
  ArenaSetup setup;
  setup.hero = GetParam();
  setup.friends = {kits[(at + 1) % kits.size()], kits[(at + 2) % kits.size()]};
  setup.allies = {"KingdomSwordman", "KingdomArcher", "KingdomMage"};
  // Melee, ranged, runaway and charging kinds, enough of them for the fight to last.
  setup.enemies = {"OrcHead",         "OrcHead",         "GolemRock",   "GolemRock",
                   "SkeletonAngry",   "KingdomArcher",   "KingdomMage", "FatGhostSoul",
                   "WerewolfHead",    "KingdomSpearman", "GolemRock",   "GolemRock",
                   "KingdomSpearman", "OrcHead"};
  setup.level = 30;
  ASSERT_EQ(battle.Start(world, setup), "");
  constexpr int kFrames = 3000;
  size_t before = world.ObjectCount();
  int frames = 0, madeObjects = 0;
  engine::AllocScope allocations;
  for (; frames < kFrames && !battle.Over(); ++frames) {
    world.Frame(kFrame);
    battle.Observe();
    if (world.ObjectCount() > before) ++madeObjects;
    before = world.ObjectCount();
  }
  EXPECT_EQ(madeObjects, 0) << "frames that made objects the prepare list left out";
  EXPECT_EQ(allocations.Allocations(), 0u) << "over " << frames << " frames";
  EXPECT_GE(frames, 500) << "the fight went on";
}

INSTANTIATE_TEST_SUITE_P(Kits, WarmFightTest,
                         ::testing::Values("RookieNight", "DarkMage", "GoblinArcher",
                                           "SkeletonFireKing", "SkeletonPoisonMage",
                                           "GhostAcidClaw"));

}  // namespace
}  // namespace game
