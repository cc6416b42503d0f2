// Copies made ready at scene load: what the pool holds afterwards, the state the copies are left
// in, and the "prepare" section's errors, at start-up, naming the field.
#include "core/pool_prewarm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../platform/storage/temp_folder.h"
#include "control/ai_base.h"
#include "delivery/effects_base.h"
#include "platform/data/data_error.h"
#include "platform/data/scene_manager.h"
#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

TEST(PoolPrewarm, LeavesTheListedCopiesParkedAndAsleep) {
  GameWorld game;
  game.CreateManagers();
  PoolManager& pool = PoolManager::Instance();
  ASSERT_TRUE(PrewarmPool(game.world, {{"FireBlast", 3}, {"Wolf", 2}}));
  EXPECT_EQ(pool.ParkedCount("FireBlast"), 3u);
  EXPECT_EQ(pool.ParkedCount("Wolf"), 2u);

  // Each copy woke once (an effect then schedules its own return) and went back without calls.
  for (const auto& copy : pool.PoolRoot()->Trans().Find("FireBlast")->Children()) {
    EXPECT_FALSE(copy->Object().ActiveSelf());
    EXPECT_FALSE(copy->Object().GetComponent<EffectsBase>()->IsInvoking());
  }
  // A unit's first set-up was done ahead: its AI is in place before it is ever set up.
  for (const auto& copy : pool.PoolRoot()->Trans().Find("Wolf")->Children()) {
    EXPECT_NE(copy->Object().GetComponent<AiBase>(), nullptr);
  }

  // Enough copies are parked: asking again for fewer makes none.
  const size_t made = pool.CopiesMade().at("Wolf");
  EXPECT_TRUE(PrewarmPool(game.world, "Wolf", 2));
  EXPECT_EQ(pool.CopiesMade().at("Wolf"), made);
  EXPECT_FALSE(PrewarmPool(game.world, "NoSuchTemplate", 1));
}

TEST(PoolPrewarm, TheArenaAndEveryStageMakeTheirListsReadyWhenTheyLoad) {
  struct Scene {
    int build;
    const char* file;
  };
  for (const Scene& scene : {Scene{40, "arena"}, Scene{1, "stage1"}, Scene{2, "stage2"},
                             Scene{3, "stage3"}, Scene{4, "stage4"}, Scene{5, "stage5"},
                             Scene{6, "stage6"}, Scene{7, "stage7"}, Scene{8, "stage8"}}) {
    SCOPED_TRACE(scene.file);
    GameWorld game;
    ASSERT_FALSE(game.world.Get<engine::SceneManager>().LoadScene(scene.build).Failed());
    std::ifstream in(std::string(GAME_DATA_DIR "/scenes/") + scene.file + ".json");
    const nlohmann::json list = nlohmann::json::parse(in).at("prepare");
    ASSERT_FALSE(list.empty());
    for (const auto& entry : list) {
      EXPECT_GE(PoolManager::Instance().ParkedCount(entry.at("template").get<std::string>()),
                entry.at("copies").get<size_t>())
          << entry;
    }
    // The census of the scene counts the copies its list made.
    const auto census = game.world.Get<PoolPrewarm>().SceneCensus();
    const auto& first = list.front();
    const auto made = census.find(first.at("template").get<std::string>());
    ASSERT_NE(made, census.end());
    EXPECT_GE(made->second, first.at("copies").get<size_t>());
  }
}

TEST(PoolPrewarm, ABadListStopsStartUpNamingTheField) {
  struct Bad {
    const char* section;
    const char* field;
  };
  for (const Bad& bad :
       {Bad{R"({"template": "Wolf"})", "prepare"},
        Bad{R"([{"template": "Wolfe", "copies": 2}])", "prepare[0].template"},
        Bad{R"([{"template": "Wolf", "copies": 2}, {"copies": 1}])", "prepare[1].template"},
        Bad{R"([{"template": "Wolf", "copies": 0}])", "prepare[0].copies"},
        Bad{R"([{"template": "Wolf", "copies": "2"}])", "prepare[0].copies"},
        Bad{R"([{"template": "Wolf", "copies": 2, "count": 2}])", "prepare[0].count"}}) {
    GameWorld game;
    const engine::testing::TempFolder folder;
    const std::string file = folder / "scene.json";
    std::ofstream(file) << R"({"build": 97, "name": "Bad", "prepare": )" << bad.section << "}";
    try {
      game.world.Get<engine::SceneManager>().LoadFolder(folder.Path());
      ADD_FAILURE() << bad.section;
    } catch (const engine::DataError& e) {
      EXPECT_EQ(e.File(), file);
      EXPECT_EQ(e.Field(), bad.field) << e.what();
    }
    EXPECT_FALSE(game.world.Get<engine::SceneManager>().Has(97));
  }
}

}  // namespace
}  // namespace game
