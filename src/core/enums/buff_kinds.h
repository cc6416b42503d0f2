#pragma once
// A buff's label and its phase.

#include "core/enums/enum_table.h"

namespace game {

// A label stored with a buff or area effect when it is set up; no behaviour depends on it.
// clang-format off
#define GAME_BUFF_TYPE_LIST(X) X(plus, 0) X(minus, 1) X(stun, 2) X(slow, 3) X(canNot, 4)
GAME_DEFINE_ENUM(BuffType, GAME_BUFF_TYPE_LIST)
// clang-format on
#undef GAME_BUFF_TYPE_LIST

// The phase of a buff. The values step by ten.
// clang-format off
#define GAME_BUFF_STATE_LIST(X) X(start, 0) X(wait, 10) X(cold, 20)
GAME_DEFINE_ENUM(BuffState, GAME_BUFF_STATE_LIST)
// clang-format on
#undef GAME_BUFF_STATE_LIST

}  // namespace game
