#include "app/game_start.h"

#include "app/game_components.h"
#include "core/game_manager.h"
#include "core/pool_prewarm.h"
#include "platform/data/component_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/game_data.h"
#include "platform/data/scene_manager.h"
#include "platform/nav/navigation.h"
#include "platform/storage/storage.h"
#include "platform/util/event_log.h"

namespace app {
namespace {

constexpr int kLobbyScene = 0;

void LogSceneLoaded(int build) {
  auto& log = engine::World::Current().Get<engine::EventLog>();
  if (log.On()) log.Write("scene", {{"build", build}});
}

}  // namespace

std::string StartGame(engine::World& world, const Options& options) {
  const CommonOptions& o = options.common;
  if (!o.dataDir.empty()) engine::Storage::SetDataFolder(o.dataDir);
  // A save killed mid-write leaves its temporary beside the file; nothing else removes it.
  engine::Storage::RemoveStaleTemporaries(engine::Storage::DataFolder());
  world.Rng().Seed(o.seed);
  if (!o.eventsFile.empty() && !world.Get<engine::EventLog>().Open(o.eventsFile)) {
    return "cannot write the event log " + o.eventsFile;
  }
  if (!o.profileFile.empty() && !world.Profile().Open(o.profileFile)) {
    return "cannot write the frame profile " + o.profileFile;
  }

  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  // Before any scene builds its mesh: the masks decide how a mesh of many areas is filtered.
  world.Get<engine::Navigation>().SetAreaMasks(game::GameManager::AreaMasksInUse());
  try {
    engine::LoadGameData(world, o.contentDir);
  } catch (const engine::DataError& e) {
    return std::string("broken game data: ") + e.what();
  }

  auto& scenes = world.Get<engine::SceneManager>();
  scenes.SceneLoaded().Subscribe(engine::Callback<int>::Of(&LogSceneLoaded));
  world.Get<game::PoolPrewarm>();  // counts each scene's pool copies from the first load on
  if (!scenes.Has(kLobbyScene)) {
    return "no scene with build 0 (the lobby) in " + o.contentDir + "/scenes";
  }
  const engine::SceneLoad load = scenes.LoadScene(kLobbyScene);
  if (load.Failed()) return "cannot load the lobby: " + load.Error();
  return {};
}

}  // namespace app
