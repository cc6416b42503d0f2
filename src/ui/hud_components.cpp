/*
 * Ties each HUD component type to the name string that data files use for it, so the strings must
 * match the data exactly.
 */
#include "ui/hud_components.h"

#include "platform/data/component_registry.h"
#include "ui/npc_bar.h"
#include "ui/option_modal.h"
#include "ui/text_damage.h"

namespace game {

void RegisterHudComponents(engine::ComponentRegistry& registry) {
  registry.Register<NpcBarBase>("NpcBarBase");
  registry.Register<NpcBarGird>("NpcBarGird");
  registry.Register<TextDamage>("TextDamage");
  registry.Register<TextDamageManager>("TextDamageManager");
  registry.Register<OptionModal>("OptionModal");
}

}  // namespace game
