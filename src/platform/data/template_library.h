#pragma once
// The templates of the game: every *.json file below a folder, each named by its file stem.
// Files are parsed and checked once when loaded (every template is built once, inactive, and
// thrown away, so broken data fails at start-up); copies are then built from the parsed form.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/node_spec.h"
#include "platform/scene/world.h"

namespace engine {

class TemplateLibrary : public WorldSystem {
 public:
  explicit TemplateLibrary(World& world) : world_(world) {}

  // Loads every *.json below `folder` (recursive). Names must be unique across folders and
  // calls. Throws DataError naming the file and the field; on failure nothing is added.
  void LoadFolder(const std::filesystem::path& folder);

  // A new copy named exactly like the template, under `parent` (nullptr: a root object), built
  // completely before it is switched to its template's active state, so that Awake and
  // OnEnable see every field. nullptr for an unknown name.
  GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // Every template name, sorted.
  std::vector<std::string> Names() const;
  const TemplateSpec* Find(std::string_view name) const;

 private:
  using Specs = std::map<std::string, std::unique_ptr<TemplateSpec>, std::less<>>;
  static std::unique_ptr<TemplateSpec> ParseFile(const std::filesystem::path& file);
  void CheckNoCycles(const Specs& added) const;
  void Validate(const TemplateSpec& spec);

  World& world_;
  Specs templates_;
};

}  // namespace engine
