#pragma once
// A headless world with the game's real data loaded and, on request, the persistent managers:
// the root "GameRoot" carrying the sibling managers and its child "GameManager". Saves go to a
// fresh temporary data folder of the world's own, so tests never touch the player's files.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/ad_mode_manager.h"
#include "app/game_components.h"
#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/game_data.h"
#include "platform/data/template_library.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/storage/temp_folder.h"
#include "runes/rune_manager.h"
#include "ui/ui_manager.h"
#include "units/unit_bace.h"

namespace game::testing {

inline void RegisterEverything() {
  engine::RegisterEngineComponents();
  RegisterGameComponents();
}

struct GameWorld {
  explicit GameWorld(const std::filesystem::path& data = GAME_DATA_DIR) {
    engine::Storage::SetDataFolder(dataFolder.Path());
    RegisterEverything();
    // The same loading as the program's, so scenes find the materials and clips they name.
    engine::LoadGameData(world, data);
  }

  // The persistent root with its managers; the game manager starts up as its child is created.
  engine::GameObject& CreateManagers() {
    engine::GameObject& root = world.CreateObject("GameRoot");
    root.AddComponent<UIManager>();
    root.AddComponent<PlayerManager>();
    root.AddComponent<RuneManager>();
    root.AddComponent<AudioManager>();
    world.CreateObject("GameManager", &root.Trans()).AddComponent<GameManager>();
    return root;
  }

  // The scenes' own persistent root (template GameRoot): the managers and the on-screen
  // controls canvas.
  engine::GameObject& CreateGameRoot() {
    return *world.Get<engine::TemplateLibrary>().Instantiate("GameRoot");
  }

  // A unit of the kind from the pool, set up at `level` and joined to a side (nullptr: none).
  UnitBace& TakeUnit(const char* kind, int level, const ColliderList* side) {
    engine::Transform* node = PoolManager::Instance().GetObj(kind);
    UnitBace& unit = *node->Object().GetComponent<UnitBace>();
    unit.lv = level;
    unit.Init();
    unit.SetGroup(side);
    return unit;
  }

  // The navigation mesh of a scene of the game's data (by file name), without its objects; a
  // scene load drops it. "test_two_rooms.json": room 0 is x and z 0 to 10, area 3.
  void BuildNavigation(const std::string& sceneFile = "test_two_rooms.json") {
    const std::string file = std::string(GAME_DATA_DIR) + "/scenes/" + sceneFile;
    std::ifstream in(file);
    world.Get<engine::Navigation>().Build(
        engine::ParseNavMeshSource(nlohmann::json::parse(in).at("navigation"), file), file);
  }

  // Runs whole frames of `dt` until `seconds` of game time have passed.
  void Run(float seconds, float dt = 0.05f) {
    for (int frames = static_cast<int>(seconds / dt + 0.5f); frames > 0; --frames) {
      world.Frame(dt);
    }
  }

  GameManager& Gm() { return *GameManager::Instance(); }

  ~GameWorld() { engine::Storage::SetDataFolder({}); }

  engine::testing::TempFolder dataFolder;  // the persistent data folder while the world lives
  engine::World world;
};

}  // namespace game::testing
