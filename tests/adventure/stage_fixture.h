#pragma once
// A stage scene loaded the way a run reaches it: the lobby (with the persistent managers), the
// party chosen, then the stage scene, whose quest manager sets the hero up and whose map starts
// the first room. The event log is on, so tests read the run as tools do.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "adventure/ad_mode_manager.h"
#include "adventure/ad_scene_manager.h"
#include "adventure/door_bace.h"
#include "adventure/room_bace.h"
#include "platform/data/scene_manager.h"
#include "platform/storage/storage.h"
#include "platform/storage/temp_folder.h"
#include "platform/util/event_log.h"
#include "support/game_world.h"
#include "ui/ui_manager.h"

namespace game::testing {

class StageTest : public ::testing::Test {
 protected:
  // Loads stage scene `build` with the hero template `hero` ("" for the default hero).
  void Start(int build, const std::string& hero = "", uint64_t seed = 7) {
    game.world.Rng().Seed(seed);
    ASSERT_TRUE(game.world.Get<engine::EventLog>().Open(dir / "events.jsonl"));
    auto& scenes = game.world.Get<engine::SceneManager>();
    ASSERT_FALSE(scenes.LoadScene(0).Failed());
    ASSERT_NE(PlayerManager::Instance(), nullptr);
    PlayerManager::Instance()->heroPrafe = hero;
    const engine::SceneLoad load = scenes.LoadScene(build);
    ASSERT_FALSE(load.Failed()) << load.Error();
    ASSERT_NE(Quest(), nullptr);
    ASSERT_NE(Map(), nullptr);
  }

  static AdModeManager* Quest() { return AdModeManager::Instance(); }
  static AdSceneManager* Map() { return AdSceneManager::Instance(); }
  static UnitBace* Hero() { return PlayerManager::Instance()->Hero(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game.world.Frame(0.02f);
  }

  // Every event of the given type written so far, in order.
  std::vector<nlohmann::json> Events(const std::string& type = "") {
    game.world.Get<engine::EventLog>().Flush();
    std::vector<nlohmann::json> out;
    const std::string text = engine::Storage::ReadAllText(dir / "events.jsonl").value_or("");
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find('\n', at);
      const nlohmann::json event = nlohmann::json::parse(text.substr(at, end - at));
      if (type.empty() || event["type"] == type) out.push_back(event);
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return out;
  }

  // Lets the wave rise and join the enemy side, then strikes every enemy down.
  void ClearRoom() {
    Frames(170);
    const UnitList enemies = game.Gm().enemyBaceList;
    for (const auto& u : enemies) {
      if (u) u->TakeDamage(1e7f, Hero(), DamageType::attack);
    }
    Frames(100);  // the death clips end and the units leave
  }

  // Puts the hero in the middle of room `index` (its entry area reports the next step).
  void WalkInto(int index) {
    Hero()->Trans().SetPosition(Map()->roomList[index]->Trans().Position());
    Frames(2);
  }

  engine::testing::TempFolder dir;
  GameWorld game;
};

}  // namespace game::testing
