/*
 * Keeps area decals and scene lighting listed in the render registry for as long as they are
 * enabled.
 */
#include "platform/gfx/area_decal.h"

#include "platform/gfx/render_registry.h"
#include "platform/gfx/scene_lighting.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

void AreaDecal::OnEnable() {
  // Taken anew at each enabling, so the time restarts when a decal is switched on again.
  enabledAt_ = Object().GetWorld().Time().Now();
  RenderRegistry::Of(*this).Add(*this);
}

void AreaDecal::OnDisable() {
  // Find may give null, and then there is nothing to be removed from.
  if (RenderRegistry* registry = RenderRegistry::Find(*this)) registry->Remove(*this);
}

void SceneLighting::OnEnable() {
  RenderRegistry::Of(*this).Add(*this);
}

void SceneLighting::OnDisable() {
  if (RenderRegistry* registry = RenderRegistry::Find(*this)) registry->Remove(*this);
}

}  // namespace engine
