// A template file from arbitrary text: parsed as a node tree, linked against the game's own
// templates and built once inactive with every component reading its fields, as start-up checks
// each template. Broken files are DataErrors; nothing else may go wrong.

#include <cstdint>
#include <string_view>

#include "app/game_components.h"
#include "platform/data/component_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/game_data.h"
#include "platform/data/json_file.h"
#include "platform/data/node_builder.h"
#include "platform/data/node_parser.h"
#include "platform/data/template_library.h"
#include "platform/scene/world.h"

namespace {

// The game's data loaded once: templates to nest, clips, sounds and materials to name.
engine::World& GameData() {
  static engine::World* world = [] {
    auto* w = new engine::World;
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::LoadGameData(*w, GAME_DATA_DIR);
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::World& world = GameData();
  const std::string file = "templates/Fuzz.json";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::GameObject& holder = world.CreateObject("FuzzCheck");
  holder.SetActive(false);
  try {
    const nlohmann::json document = engine::JsonFile::Parse(text, file);
    engine::NodeSpec root = engine::NodeParser::Parse(document, file, "");
    const engine::TemplateLibrary& templates = world.Get<engine::TemplateLibrary>();
    engine::NodeParser::Link(root, file,
                             [&](std::string_view name) { return templates.Find(name); });
    engine::NodeBuilder(world).BuildHeld(root, file, "Fuzz", &holder.Trans());
  } catch (const engine::DataError&) {
  }
  world.Destroy(holder);
  world.FlushDestroyed();
  return 0;
}
