#include "platform/data/game_data.h"

#include "platform/anim/anim_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/record_store.h"
#include "platform/data/scene_manager.h"
#include "platform/data/template_library.h"
#include "platform/gfx/material_library.h"
#include "platform/gfx/model.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace engine {

void LoadGameData(World& world, const std::filesystem::path& dataFolder) {
  // Libraries that component fields refer to by name come first, templates and scenes last.
  AnimLibrary::Instance().SetDataDir(dataFolder.string());
  if (std::filesystem::is_directory(dataFolder / "sounds")) {
    SoundLibrary::Instance().LoadDirectory((dataFolder / "sounds").string());
  }
  if (std::filesystem::is_directory(dataFolder / "materials")) {
    MaterialLibrary::Instance().LoadFolder((dataFolder / "materials").string());
  }
  if (std::filesystem::is_directory(dataFolder / "models")) {
    ModelLibrary::Instance().LoadFolder((dataFolder / "models").string());
  }
  if (std::filesystem::exists(dataFolder / "physics.json")) {
    world.Get<Physics>().LoadSettings((dataFolder / "physics.json").string());
  }
  world.Get<RecordStore>().SetFolder(dataFolder);
  world.Get<TemplateLibrary>().LoadFolder(dataFolder / "templates");
  world.Get<SceneManager>().LoadFolder(dataFolder / "scenes");
}

}  // namespace engine
