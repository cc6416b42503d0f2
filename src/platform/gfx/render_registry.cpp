/*
 * Reserves the lists up front and gives components two ways to their world's registry: one that
 * creates it when needed, for joining, and one that may return null, for leaving.
 */
#include "platform/gfx/render_registry.h"

#include "platform/gfx/area_decal.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/gfx/scene_lighting.h"
#include "platform/gfx/trail_renderer.h"
#include "platform/scene/game_object.h"

namespace engine {

RenderRegistry::RenderRegistry(World& /*world*/) {
  meshes_.reserve(kRoom);
  emitters_.reserve(kRoom);
  trails_.reserve(kRoom);
  decals_.reserve(kRoom);
  // Room for 8, not kRoom; a ninth entry just makes the vector grow.
  lightings_.reserve(8);
}

RenderRegistry& RenderRegistry::Of(const Component& component) {
  return component.Object().GetWorld().Get<RenderRegistry>();
}

RenderRegistry* RenderRegistry::Find(const Component& component) {
  return component.Object().GetWorld().Find<RenderRegistry>();
}

}  // namespace engine
