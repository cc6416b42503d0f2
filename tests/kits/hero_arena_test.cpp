// Each hero kit measured in the arena: the hero with its companions (none for the archer, who
// must carry the fight alone) against two wolves and an archer, every enemy down within two
// minutes of game time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/storage/temp_folder.h"
#include "control/arena_battle.h"
#include "platform/data/game_data.h"
#include "platform/data/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "support/game_world.h"

namespace game {
namespace {

constexpr int kLobbyScene = 0, kArenaScene = 40;
constexpr float kFrame = 0.02f, kLimitSeconds = 120.0f;

struct HeroCase {
  const char* hero;
  std::vector<std::string> friends;
};

class HeroArenaTest : public ::testing::TestWithParam<HeroCase> {};

TEST_P(HeroArenaTest, ClearsTwoWolvesAndAnArcher) {
  const engine::testing::TempFolder saves;
  engine::Storage::SetDataFolder(saves.Path());
  engine::World world;
  world.Rng().Seed(20240501);  // the program's default seed
  testing::RegisterEverything();
  engine::LoadGameData(world, GAME_DATA_DIR);
  auto& scenes = world.Get<engine::SceneManager>();
  ASSERT_FALSE(scenes.LoadScene(kLobbyScene).Failed());
  ASSERT_FALSE(scenes.LoadScene(kArenaScene).Failed());
  ArenaSetup setup;
  setup.hero = GetParam().hero;
  setup.friends = GetParam().friends;
  setup.enemies = {"Wolf", "Wolf", "KingdomArcher"};
  ArenaBattle battle;
  ASSERT_EQ(battle.Start(world, setup), "");
  for (int frame = 0; frame < static_cast<int>(kLimitSeconds / kFrame) && !battle.Over(); ++frame) {
    world.Frame(kFrame);
    battle.Observe();
  }
  EXPECT_EQ(battle.Winner(), "friends");
  EXPECT_EQ(battle.Enemies().lost, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Kits, HeroArenaTest,
    ::testing::Values(HeroCase{"RookieNight", {"DarkMage", "GoblinArcher"}},
                      HeroCase{"DarkMage", {"RookieNight", "GoblinArcher"}},
                      HeroCase{"GoblinArcher", {}},
                      HeroCase{"SkeletonFireKing", {"RookieNight", "GoblinArcher"}},
                      HeroCase{"SkeletonPoisonMage", {"RookieNight", "GoblinArcher"}},
                      HeroCase{"GhostAcidClaw", {"RookieNight", "GoblinArcher"}}),
    [](const auto& info) { return std::string(info.param.hero); });

}  // namespace
}  // namespace game
