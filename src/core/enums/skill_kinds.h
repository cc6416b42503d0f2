#pragma once
// How a skill is cast, which slot it fills, and its descriptive label.

#include "core/enums/enum_table.h"

namespace game {

// click: cast once (the button casts on release); keep: held from press, the keep time grows up
// to the skill's keepTime; loop: the slot's loop animation repeats until release or full keep
// time; select: release toggles the button's selection marker.
// clang-format off
#define GAME_SPELL_TYPE_LIST(X) X(no, 0) X(click, 1) X(keep, 2) X(loop, 3) X(select, 4)
GAME_DEFINE_ENUM(SpellType, GAME_SPELL_TYPE_LIST)
// clang-format on
#undef GAME_SPELL_TYPE_LIST

// A skill's slot. Its text is the slot's animation state name, the prefix of its animation
// parameters ("attackSpeed", "skillLoop", ...) and the key of its clip overrides.
// clang-format off
#define GAME_SKILL_ANI_LIST(X) X(passive, 0) X(attack, 1) X(skill, 2) X(ultimate, 3) X(item, 4)
GAME_DEFINE_ENUM(SkillAni, GAME_SKILL_ANI_LIST)
// clang-format on
#undef GAME_SKILL_ANI_LIST

// A label copied with the skill record; no behaviour depends on it.
// clang-format off
#define GAME_SKILL_TYPE_LIST(X)                                              \
  X(attackSolo, 0) X(aoe, 1) X(heal, 2) X(buff, 3) X(deBuff, 4) X(defend, 5)
GAME_DEFINE_ENUM(SkillType, GAME_SKILL_TYPE_LIST)
// clang-format on
#undef GAME_SKILL_TYPE_LIST

}  // namespace game
