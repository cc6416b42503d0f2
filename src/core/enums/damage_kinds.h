#pragma once
// Kinds of damage events and the shapes of the objects that deliver them.

#include "core/enums/enum_table.h"

namespace game {

// The damage operation branches on this:
//   no                plain damage: combat, all-damage hooks, damage reduction, no hit reaction
//   self              a unit's own loss (a summon decaying): allowed within a faction, nothing else
//   attack            physical: thorns, dodge, critical hit, life steal, armour, attack hooks
//   attackAftershock  as attack, without the aftershock hook (an aftershock never chains)
//   magicArrow        magic hit that also raises the attack and aftershock hooks
//   magic             magic life steal and skill hooks; no thorns, dodge, critical hit or armour
//   heal              adds hit points; allowed within a faction and on protected units
//   poison            as no, but the attacker is not put into combat
// clang-format off
#define GAME_DAMAGE_TYPE_LIST(X)                                                       \
  X(no, 0) X(self, 1) X(attack, 2) X(attackAftershock, 3) X(magicArrow, 4) X(magic, 5) \
  X(heal, 6) X(poison, 7)
GAME_DEFINE_ENUM(DamageType, GAME_DAMAGE_TYPE_LIST)
// clang-format on
#undef GAME_DAMAGE_TYPE_LIST

// The shape an area effect tests its targets against.
// clang-format off
#define GAME_DAMAGE_RANGE_LIST(X) X(no, 0) X(cylinder, 1) X(hemisphere, 2) X(cone, 3)
GAME_DEFINE_ENUM(DamageRange, GAME_DAMAGE_RANGE_LIST)
// clang-format on
#undef GAME_DAMAGE_RANGE_LIST

// The behaviour of a projectile.
// clang-format off
#define GAME_BULLET_TYPE_LIST(X) X(Solo, 0) X(Aoe, 1) X(Line, 2)
GAME_DEFINE_ENUM(BulletType, GAME_BULLET_TYPE_LIST)
// clang-format on
#undef GAME_BULLET_TYPE_LIST

}  // namespace game
