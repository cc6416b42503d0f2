#include "platform/data/game_data.h"

#include "platform/anim/anim_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/data_error.h"
#include "platform/data/json_file.h"
#include "platform/data/record_store.h"
#include "platform/data/scene_manager.h"
#include "platform/data/template_library.h"
#include "platform/gfx/material_library.h"
#include "platform/gfx/model.h"
#include "platform/physics/physics.h"
#include "platform/scene/operations.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"

namespace engine {

namespace {

// An optional part of the data folder: false when nothing has that name; anything that is
// there must be a folder.
bool OptionalFolder(const std::filesystem::path& folder) {
  if (!Storage::EntryExists(folder.string())) return false;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    throw DataError(JsonFile::Shown(folder), "(folder)", "expected a folder");
  }
  return true;
}

}  // namespace

void LoadGameData(World& world, const std::filesystem::path& dataFolder) {
  // Libraries that component fields refer to by name come first, templates and scenes last.
  AnimLibrary::Instance().SetDataDir(dataFolder.string());
  AnimLibrary::Instance().SetEventCheck(&OperationTable::IsDeclared);
  if (OptionalFolder(dataFolder / "sounds")) {
    SoundLibrary::Instance().LoadDirectory((dataFolder / "sounds").string());
  }
  if (OptionalFolder(dataFolder / "materials")) {
    MaterialLibrary::Instance().LoadFolder((dataFolder / "materials").string());
  }
  if (OptionalFolder(dataFolder / "models")) {
    ModelLibrary::Instance().LoadFolder((dataFolder / "models").string());
  }
  // Whatever stands in the settings file's place is read, so a folder or FIFO there is named.
  if (Storage::EntryExists((dataFolder / "physics.json").string())) {
    world.Get<Physics>().LoadSettings((dataFolder / "physics.json").string());
  }
  world.Get<RecordStore>().SetFolder(dataFolder);
  world.Get<TemplateLibrary>().LoadFolder(dataFolder / "templates");
  world.Get<SceneManager>().LoadFolder(dataFolder / "scenes");
}

}  // namespace engine
