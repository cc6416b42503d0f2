/*
 * Keeps one process-wide map from type name to component factory, filled by Register and queried
 * by Find.
 */
#include "platform/data/component_registry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Register(std::string type, ComponentFactory factory) {
  // A repeated type name replaces the earlier factory.
  factories_[std::move(type)] = factory;
}

const ComponentFactory* ComponentRegistry::Find(std::string_view type) const {
  auto it = factories_.find(type);
  return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace engine
