#include "platform/data/component_registry.h"
#include "platform/sky/sky.h"

namespace engine {

// Kept apart from sky.cpp so code that builds a sky in code does not need the data loader.
void Sky::Read(const FieldReader& fields) {
  float t = timeOfDay_;
  fields.Read("timeOfDay", t);
  if (t < 0.0f || t > 1.0f) fields.Fail("timeOfDay", "must be 0..1");
  SetTimeOfDay(t);
  fields.Read("dayColour", dayColour);
  fields.Read("nightColour", nightColour);
}

void RegisterSkyComponents(ComponentRegistry& registry) {
  registry.Register<Sky>("Sky");
}

}  // namespace engine
