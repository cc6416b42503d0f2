/*
 * Ties the component names used in data to the C++ classes of the rune screens and rune buffs.
 */
#include "runes/rune_components.h"

#include "platform/data/component_registry.h"
#include "runes/buff_rune_double_magic.h"
#include "runes/buff_rune_revival.h"
#include "runes/buff_rune_sacrifice.h"
#include "runes/buff_rune_stats.h"
#include "runes/buff_rune_strikes.h"
#include "runes/buff_rune_summons.h"
#include "runes/rune_change_modal.h"
#include "runes/rune_modal.h"
#include "runes/rune_view_in_battle.h"
#include "runes/rune_views.h"
#include "runes/ui_game_over.h"

namespace game {

// Makes no component itself, it only fills the registry, so it has to run before data that uses
// these names is read. The concrete class is the template argument, which is why the header of
// each class is included above.
void RegisterRuneComponents(engine::ComponentRegistry& registry) {
  // In every entry the text equals the class name, unusual spellings included. The text is what
  // data refers to, so renaming a class must leave it alone unless the data changes with it.
  registry.Register<RuneModal>("RuneModal");
  registry.Register<RuneInBattlePosManger>("RuneInBattlePosManger");
  registry.Register<RuneBaceRow>("RuneBaceRow");
  registry.Register<RuneShow>("RuneShow");
  registry.Register<RuneViewInBattle>("RuneViewInBattle");
  registry.Register<RuneChangeModal>("RuneChangeModal");
  registry.Register<UIGameOver>("UIGameOver");
  // The buff classes start here. A new rune buff needs its own entry in this list before a
  // template can name it.
  registry.Register<BuffRuneManaAura>("BuffRuneManaAura");
  registry.Register<BuffRuneManaMax>("BuffRuneManaMax");
  registry.Register<BuffRuneEyesAbyss>("BuffRuneEyesAbyss");
  registry.Register<BuffRuneEyesTime>("BuffRuneEyesTime");
  registry.Register<BuffRuneMagicArrow>("BuffRuneMagicArrow");
  registry.Register<BuffRuneAttackAftershock>("BuffRuneAttackAftershock");
  registry.Register<BuffRuneDoubleMagic>("BuffRuneDoubleMagic");
  registry.Register<BuffRuneAlert>("BuffRuneAlert");
  registry.Register<BuffRuneBerserker>("BuffRuneBerserker");
  registry.Register<BuffRuneBattleRhythm>("BuffRuneBattleRhythm");
  registry.Register<BuffRuneAttackCoolDown>("BuffRuneAttackCoolDown");
  registry.Register<BuffRuneAttackEnchant>("BuffRuneAttackEnchant");
  registry.Register<BuffRuneIceArea>("BuffRuneIceArea");
  registry.Register<BuffRuneIceAreaSlow>("BuffRuneIceAreaSlow");
  registry.Register<BuffRuneThunderbolt>("BuffRuneThunderbolt");
  registry.Register<BuffRuneDeathControl>("BuffRuneDeathControl");
  registry.Register<BuffRuneDoppelganger>("BuffRuneDoppelganger");
  registry.Register<BuffRuneRevival>("BuffRuneRevival");
  registry.Register<BuffRuneSacrifice>("BuffRuneSacrifice");
}

}  // namespace game
