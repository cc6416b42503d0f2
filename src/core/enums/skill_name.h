#pragma once
// The identity of a skill. `no` marks an empty skill slot (the skill timer skips it, the buttons
// show no skill). The names are the Japanese texts themselves; ToText gives them in UTF-8.
// 仲間召喚 is the player manager's companion-call skill, which the sacrifice rune treats apart.

#include "core/enums/enum_table.h"

namespace game {

// clang-format off
#define GAME_SKILL_NAME_LIST(X)                                               \
  X(no, 0) X(不滅意志, 1) X(斬撃, 2) X(防御, 3) X(連斬, 4) X(ダークオーラ, 5) \
  X(ダークフレーム, 6) X(ダーク連射, 7) X(ダークマキシマム, 8) X(燃焼の魂, 9) \
  X(炎斬, 10) X(炎爆, 11) X(炎骨大葬, 12) X(ダブル射撃, 13) X(射て, 14)       \
  X(射撃ノックバック, 15) X(マジック矢, 16) X(毒ガス, 17) X(毒玉, 18)         \
  X(スケルトン召喚, 19) X(毒爆発, 20) X(爪傷, 21) X(爪撃, 22) X(背瞬, 23)     \
  X(腐蝕, 24) X(仲間召喚, 25)
GAME_DEFINE_ENUM(SkillName, GAME_SKILL_NAME_LIST)
// clang-format on
#undef GAME_SKILL_NAME_LIST

}  // namespace game
