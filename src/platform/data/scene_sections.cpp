#include "platform/data/scene_sections.h"

namespace engine {

SceneSections& SceneSections::Instance() {
  static SceneSections sections;
  return sections;
}

void SceneSections::Register(std::string name, SceneSectionHandler handler) {
  handlers_[std::move(name)] = handler;
}

const SceneSectionHandler* SceneSections::Find(std::string_view name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace engine
