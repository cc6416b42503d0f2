/*
 * Maps section names to their handlers and optional checks in one process-wide table.
 */
#include "platform/data/scene_sections.h"

namespace engine {

SceneSections& SceneSections::Instance() {
  static SceneSections sections;
  return sections;
}

void SceneSections::Register(std::string name, SceneSectionHandler handler,
                             SceneSectionCheck check) {
  if (check) {
    // Registering a name again replaces both entries; without a check the old one is erased, so it
    // cannot stay paired with the new handler.
    checks_[name] = check;
  } else {
    checks_.erase(name);
  }
  // `name` is moved only here, after its last use as a key.
  handlers_[std::move(name)] = handler;
}

SceneSectionCheck SceneSections::CheckOf(std::string_view name) const {
  auto it = checks_.find(name);
  return it == checks_.end() ? nullptr : it->second;
}

const SceneSectionHandler* SceneSections::Find(std::string_view name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace engine
