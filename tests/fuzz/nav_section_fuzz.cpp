// A scene's navigation section from arbitrary text: read, built into a mesh and installed, then
// asked for a point and a path. Broken sections are DataErrors; nothing else may go wrong.

#include <cstdint>
#include <string_view>

#include "platform/data/data_error.h"
#include "platform/data/json_file.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/navigation.h"
#include "platform/scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json section = engine::JsonFile::Parse(text, "scenes/fuzz.json");
    const engine::NavMeshSource source = engine::ParseNavMeshSource(section, "scenes/fuzz.json");
    engine::World world;
    engine::Navigation& nav = world.Get<engine::Navigation>();
    nav.Build(source, "scenes/fuzz.json");
    const glm::vec2 first = source.polygons.front().points.front();
    const glm::vec2 last = source.polygons.back().points.back();
    engine::NavHit hit;
    nav.SamplePosition({first.x, 0.0f, first.y}, 5.0f, -1, hit);
    engine::NavPath path;
    nav.CalculatePath({first.x, 0.0f, first.y}, {last.x, 0.0f, last.y}, -1, path);
  } catch (const engine::DataError&) {
  }
  return 0;
}
