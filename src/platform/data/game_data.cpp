#include "platform/data/game_data.h"

#include "platform/data/record_store.h"
#include "platform/data/scene_manager.h"
#include "platform/data/template_library.h"

namespace engine {

void LoadGameData(World& world, const std::filesystem::path& dataFolder) {
  world.Get<RecordStore>().SetFolder(dataFolder);
  world.Get<TemplateLibrary>().LoadFolder(dataFolder / "templates");
  world.Get<SceneManager>().LoadFolder(dataFolder / "scenes");
}

}  // namespace engine
