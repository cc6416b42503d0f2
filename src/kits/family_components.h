#pragma once
// Registers every kind of the unit family with the component registry under its UnitName text,
// so that a unit template names its kind as its component type. Idempotent.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterFamilyUnits(engine::ComponentRegistry& registry);

}  // namespace game
