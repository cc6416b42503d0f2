/*
 * Ties four component classes to the names data creates them by, so changing a string breaks data
 * that uses the old one.
 */
#include "delivery/delivery_components.h"

#include "delivery/bullet_base.h"
#include "delivery/effects_ice_area.h"
#include "platform/data/component_registry.h"

namespace game {

void RegisterDeliveryComponents(engine::ComponentRegistry& registry) {
  registry.Register<BulletBase>("BulletBase");
  registry.Register<EffectsBase>("EffectsBase");
  registry.Register<EffectsLoop>("EffectsLoop");
  registry.Register<EffectsIceArea>("EffectsIceArea");
}

}  // namespace game
