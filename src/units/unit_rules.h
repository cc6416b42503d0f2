#pragma once
// Small shared tests of the unit operations: registry membership and the quest state.

#include <algorithm>

#include "adventure/ad_mode_manager.h"
#include "core/game_manager.h"
#include "platform/physics/collider.h"

namespace game {

// Whether `list` holds the live volume `col`.
inline bool ListHolds(const ColliderList& list, const engine::Collider* col) {
  return col && std::any_of(list.begin(), list.end(),
                            [&](const engine::Ref<engine::Collider>& e) { return e.Get() == col; });
}

// A quest is running and is not fighting a room (cooldowns freeze, only healing lands).
inline bool QuestOutOfBattle() {
  const AdModeManager* quest = AdModeManager::Instance();
  return quest && quest->questStatus != QuestStatus::battle;
}

}  // namespace game
