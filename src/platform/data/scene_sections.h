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
// Reads a section without loading it, when the scene file is read at start-up, so a broken
// section stops the start instead of the scene's first load. Throws DataError as above.
using SceneSectionCheck = void (*)(const nlohmann::json& section, const std::string& file);

class SceneSections {
 public:
  static SceneSections& Instance();
  void Register(std::string name, SceneSectionHandler handler, SceneSectionCheck check = nullptr);
  const SceneSectionHandler* Find(std::string_view name) const;
  // The section's start-up check, or null when it has none.
  SceneSectionCheck CheckOf(std::string_view name) const;

 private:
  std::map<std::string, SceneSectionHandler, std::less<>> handlers_;
  std::map<std::string, SceneSectionCheck, std::less<>> checks_;
};

}  // namespace engine
