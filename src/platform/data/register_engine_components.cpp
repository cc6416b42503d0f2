/*
 * Fills the shared ComponentRegistry with the component types of each engine module, once per
 * process; this has to happen before node files are parsed, because NodeParser refuses a type it
 * cannot find there.
 */
#include "platform/data/component_registry.h"

#include "platform/anim/anim_components.h"
#include "platform/audio/audio_components.h"
#include "platform/camera/register_camera.h"
#include "platform/gfx/gfx_components.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/sky/sky.h"
#include "platform/ui/register_ui.h"

namespace engine {

void RegisterEngineComponents() {
  static bool registered = false;
  if (registered) return;
  // Set before the modules are called, so a call made from within one of them returns at once.
  registered = true;
  ComponentRegistry& registry = ComponentRegistry::Instance();
  // One call per engine module that has data-readable components (and scene sections).
  RegisterPhysicsComponents(registry);
  RegisterNavComponents(registry);
  RegisterAnimComponents(registry);
  RegisterAudioComponents(registry);
  RegisterSkyComponents(registry);
  RegisterCameraComponents(registry);
  RegisterGfxComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace engine
