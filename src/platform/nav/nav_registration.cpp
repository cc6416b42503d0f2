// Data hooks of the navigation module: the NavMeshAgent record and the scene section
// "navigation". Kept apart from the agent's logic so that code using agents without data files
// does not need the data loader.

#include <cmath>
#include <string>

#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"
#include "platform/data/scene_sections.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_source.h"

namespace engine {

namespace {

void LoadNavigationSection(World& world, const nlohmann::json& section, const std::string& file) {
  Navigation& nav = world.Get<Navigation>();
  nav.Install(CachedOrBuiltNavMesh(section, file, nav.AreaMasks()), file);
}

// Reading the floor is cheap; building the mesh waits for the scene's load.
void CheckNavigationSection(const nlohmann::json& section, const std::string& file) {
  ParseNavMeshSource(section, file);
}

// Reads an optional number from 0 (or, with `zeroAllowed` false, above 0) to `most`.
float ReadSize(const FieldReader& fields, std::string_view name, float value, bool zeroAllowed,
               float most) {
  fields.Read(name, value);
  if (!std::isfinite(value) || value < 0 || (!zeroAllowed && value == 0) || value > most) {
    std::string range = zeroAllowed ? "must be from 0 to " : "must be above 0 and at most ";
    fields.Fail(name, range + std::to_string(static_cast<int>(most)));
  }
  return value;
}

}  // namespace

void NavMeshAgent::Read(const FieldReader& fields) {
  speed_ = ReadSize(fields, "speed", speed_, true, kMaxSpeed);
  acceleration_ = ReadSize(fields, "acceleration", acceleration_, false, kMaxAcceleration);
  angularSpeed_ = ReadSize(fields, "angularSpeed", angularSpeed_, true, kMaxAngularSpeed);
  stoppingDistance_ = ReadSize(fields, "stoppingDistance", stoppingDistance_, true, kMaxDistance);
  radius_ = ReadSize(fields, "radius", radius_, false, kMaxRadius);
  height_ = ReadSize(fields, "height", height_, false, kMaxHeight);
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
  SceneSections::Instance().Register("navigation", &LoadNavigationSection, &CheckNavigationSection);
}

}  // namespace engine
