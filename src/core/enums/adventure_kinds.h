#pragma once
// The state of the adventure and the kinds of pickups.

#include "core/enums/enum_table.h"

namespace game {

// clang-format off
#define GAME_QUEST_STATUS_LIST(X) X(battle, 0) X(next, 1) X(clear, 2) X(over, 3)
GAME_DEFINE_ENUM(QuestStatus, GAME_QUEST_STATUS_LIST)
// clang-format on
#undef GAME_QUEST_STATUS_LIST

// clang-format off
#define GAME_ITEM_TYPE_LIST(X) X(Hp, 0) X(Mp, 1)
GAME_DEFINE_ENUM(ItemType, GAME_ITEM_TYPE_LIST)
// clang-format on
#undef GAME_ITEM_TYPE_LIST

}  // namespace game
