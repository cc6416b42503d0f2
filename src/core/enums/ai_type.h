#pragma once
// The movement mode of the unit AI. The companions' follow mode is 100, apart from the others.

#include "core/enums/enum_table.h"

namespace game {

// clang-format off
#define GAME_AI_TYPE_LIST(X)                                                               \
  X(no, 0) X(chase, 1) X(random, 2) X(runAway, 3) X(pingPlr, 4) X(pingPud, 5) X(around, 6) \
  X(keepHome, 7) X(friendlyFllow, 100)
GAME_DEFINE_ENUM(AiType, GAME_AI_TYPE_LIST)
// clang-format on
#undef GAME_AI_TYPE_LIST

}  // namespace game
