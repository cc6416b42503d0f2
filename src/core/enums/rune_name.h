#pragma once
// The rune kinds, 1 to 38. The number 0 has no enumerator and means "no rune" (an empty slot of
// the rune save file; EnumFromInt<RuneName>(0) gives nothing). ToText gives the display name the
// rune screens show.

#include "core/enums/enum_table.h"

namespace game {

// clang-format off
#define GAME_RUNE_NAME_LIST(X)                                                               \
  X(攻撃力, 1) X(魔力, 2) X(生命力, 3) X(マナ, 4) X(攻撃速度, 5) X(防御力, 6) X(生命回復, 7) \
  X(会心率, 8) X(会心ダメッジ, 9) X(回避率, 10) X(移動速度, 11) X(マナ回復, 12)              \
  X(クールダウン, 13) X(詠唱速度, 14) X(防御無視, 15) X(弾返防御, 16) X(攻撃吸血, 17)        \
  X(魔法吸血, 18) X(死霊操作, 19) X(ゲンガー, 20) X(マナオーラ, 21) X(従者回数, 22)          \
  X(魔導書回数, 23) X(魔導書再構築, 24) X(魔導の極み, 25) X(深淵の邪眼, 26)                  \
  X(マジックアロー, 27) X(余震攻撃, 28) X(蘇生, 29) X(ダブルマジック, 30) X(警戒本能, 31)    \
  X(バーサーカー, 32) X(戦闘リズム, 33) X(生贄, 34) X(攻撃クールダウン, 35) X(攻撃付魔, 36)  \
  X(氷月領域, 37) X(サンダーボルト, 38)
GAME_DEFINE_ENUM(RuneName, GAME_RUNE_NAME_LIST)
// clang-format on
#undef GAME_RUNE_NAME_LIST

}  // namespace game
