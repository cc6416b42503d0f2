#pragma once
// Registers the data-readable delivery components (projectiles, area effects) with the
// component registry.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDeliveryComponents(engine::ComponentRegistry& registry);

}  // namespace game
