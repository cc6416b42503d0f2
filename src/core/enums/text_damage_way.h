#pragma once
// The path a floating combat text takes; one of the five is drawn at random per text.

#include "core/enums/enum_table.h"

namespace game {

// clang-format off
#define GAME_TEXT_DAMAGE_WAY_LIST(X) X(Up, 0) X(Left, 1) X(Right, 2) X(LeftUp, 3) X(RightUp, 4)
GAME_DEFINE_ENUM(TextDamageWay, GAME_TEXT_DAMAGE_WAY_LIST)
// clang-format on
#undef GAME_TEXT_DAMAGE_WAY_LIST

}  // namespace game
