#pragma once
// Registers the HUD's component types for data files: NpcBarBase, NpcBarGird, TextDamage,
// TextDamageManager and OptionModal.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterHudComponents(engine::ComponentRegistry& registry);

}  // namespace game
