#include "platform/data/scene_sections.h"

namespace engine {

SceneSections& SceneSections::Instance() {
  static SceneSections sections;
  return sections;
}

void SceneSections::Register(std::string name, SceneSectionHandler load,
                             SceneSectionHandler check) {
  owners_[std::move(name)] = {load, check};
}

const SceneSectionOwner* SceneSections::Find(std::string_view name) const {
  auto it = owners_.find(name);
  return it == owners_.end() ? nullptr : &it->second;
}

}  // namespace engine
