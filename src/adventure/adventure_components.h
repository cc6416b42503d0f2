#pragma once
// The adventure's component types that scene files may name.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAdventureComponents(engine::ComponentRegistry& registry);

}  // namespace game
