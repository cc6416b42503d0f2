#pragma once
// Top-level sections of a scene file other than its objects ("navigation", ...). The module
// that owns a section registers a handler; the scene loader calls it while loading the scene,
// after the previous scene's objects are gone and before the new scene's objects wake.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class World;

// Throws DataError (naming `file` and the field) on bad data.
using SceneSectionHandler = void (*)(World& world, const nlohmann::json& section,
                                     const std::string& file);

class SceneSections {
 public:
  static SceneSections& Instance();
  void Register(std::string name, SceneSectionHandler handler);
  const SceneSectionHandler* Find(std::string_view name) const;

 private:
  std::map<std::string, SceneSectionHandler, std::less<>> handlers_;
};

}  // namespace engine
