#pragma once
// Scene-object tags the game gives and tests; the tag text is ToText(tag) ("unit" on every unit,
// "canBreakObj" on breakable props).

#include "core/enums/enum_table.h"

namespace game {

// clang-format off
#define GAME_TAGS_LIST(X) X(obj, 0) X(canBreakObj, 1) X(unit, 2)
GAME_DEFINE_ENUM(Tags, GAME_TAGS_LIST)
// clang-format on
#undef GAME_TAGS_LIST

}  // namespace game
