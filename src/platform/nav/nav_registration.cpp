// Data hooks of the navigation module: the NavMeshAgent record and the scene section
// "navigation". Kept apart from the agent's logic so that code using agents without data files
// does not need the data loader.

#include <cmath>

#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"
#include "platform/data/scene_sections.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"

namespace engine {

namespace {

void LoadNavigationSection(World& world, const nlohmann::json& section, const std::string& file) {
  Navigation& nav = world.Get<Navigation>();
  nav.Install(CachedOrBuiltNavMesh(section, file, nav.AreaMasks()), file);
}

// Reads an optional non-negative (or, with `zeroAllowed` false, positive) number.
float ReadSize(const FieldReader& fields, std::string_view name, float value, bool zeroAllowed) {
  fields.Read(name, value);
  if (!std::isfinite(value) || value < 0 || (!zeroAllowed && value == 0)) {
    fields.Fail(name, zeroAllowed ? "must be 0 or more" : "must be above 0");
  }
  return value;
}

}  // namespace

void NavMeshAgent::Read(const FieldReader& fields) {
  speed_ = ReadSize(fields, "speed", speed_, true);
  acceleration_ = ReadSize(fields, "acceleration", acceleration_, false);
  angularSpeed_ = ReadSize(fields, "angularSpeed", angularSpeed_, true);
  stoppingDistance_ = ReadSize(fields, "stoppingDistance", stoppingDistance_, true);
  radius_ = ReadSize(fields, "radius", radius_, false);
  height_ = ReadSize(fields, "height", height_, false);
  int mask = areaMask_;
  fields.Read("areaMask", mask);
  SetAreaMask(mask);
  fields.Read("obstacleAvoidance", avoidance_);
  bool stopped = stopped_;
  fields.Read("isStopped", stopped);
  SetStopped(stopped);
}

void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<NavMeshAgent>("NavMeshAgent");
  SceneSections::Instance().Register("navigation", &LoadNavigationSection);
}

}  // namespace engine
