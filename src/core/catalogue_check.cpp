/*
 * Reads the asset catalogue and looks up each of its entries by kind, so that a misspelt name
 * stops the load instead of failing when the asset is first used. LoadGameConf hands the parsed
 * record to CheckCatalogue and returns it only if that does not throw. The template and sound
 * libraries must therefore be filled before either is called.
 */
#include "core/catalogue_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/data/data_error.h"
#include "platform/data/record_store.h"
#include "platform/data/template_library.h"

namespace game {
namespace {

// The sprite list: {"sprites": ["attack", ...]}.
std::vector<std::string> ReadSprites(engine::RecordStore& records) {
  const nlohmann::json& record = records.Record("sprites");
  const auto list = record.find("sprites");
  // A missing key and a value that is not an array are refused alike; an empty array passes, and
  // then any sprite entry fails the check.
  if (list == record.end() || !list->is_array()) {
    throw engine::DataError("sprites.json", "sprites", "expected a list of sprite names");
  }
  std::vector<std::string> names;
  for (const auto& name : *list) {
    if (!name.is_string()) throw engine::DataError("sprites.json", "sprites", "expected names");
    names.push_back(name.get<std::string>());
  }
  return names;
}

}  // namespace

GameConf LoadGameConf(engine::World& world) {
  GameConf conf =
      ReadGameConf(world.Get<engine::RecordStore>().Record("GameConf"), "GameConf.json");
  CheckCatalogue(world, conf);
  return conf;
}

void CheckCatalogue(engine::World& world, const GameConf& conf) {
  auto& templates = world.Get<engine::TemplateLibrary>();
  // The sprite list is read once, before the loop, so a malformed list throws even if the
  // catalogue names no sprite.
  const std::vector<std::string> sprites = ReadSprites(world.Get<engine::RecordStore>());
  for (const CatalogueEntry& entry : ListCatalogue(conf)) {
    bool found = false;
    const char* lookedIn = "";
    switch (entry.kind) {
      case AssetKind::Template:
        found = templates.Has(entry.value);
        lookedIn = "no template of that name in templates/";
        break;
      case AssetKind::Clip:
        found = engine::SoundLibrary::Instance().Find(entry.value) != nullptr;
        lookedIn = "no sound clip of that name in sounds/";
        break;
      case AssetKind::Sprite:
        found = std::find(sprites.begin(), sprites.end(), entry.value) != sprites.end();
        lookedIn = "not listed in sprites.json";
        break;
    }
    // The first missing asset ends the check, so later ones show up only once it is corrected.
    if (!found) {
      throw engine::DataError("GameConf.json", entry.name,
                              "names \"" + entry.value + "\", which is " + lookedIn);
    }
  }
}

}  // namespace game
