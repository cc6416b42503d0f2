#include "platform/data/component_registry.h"

namespace engine {

void RegisterEngineComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  [[maybe_unused]] ComponentRegistry& registry = ComponentRegistry::Instance();
  // One call per engine module that has data-readable components (and scene sections):
  //   RegisterPhysicsComponents(registry);
  // Data loading itself brings no component types.
}

}  // namespace engine
