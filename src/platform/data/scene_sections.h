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

struct SceneSectionOwner {
  SceneSectionHandler load = nullptr;
  // Optional: checks the section once at start-up, when the scene files are read, so that bad
  // data stops the game before any scene loads.
  SceneSectionHandler check = nullptr;
};

class SceneSections {
 public:
  static SceneSections& Instance();
  void Register(std::string name, SceneSectionHandler load, SceneSectionHandler check = nullptr);
  const SceneSectionOwner* Find(std::string_view name) const;

 private:
  std::map<std::string, SceneSectionOwner, std::less<>> owners_;
};

}  // namespace engine
