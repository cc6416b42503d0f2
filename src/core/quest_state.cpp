/*
 * Publishes one quest at a time; a second waking meanwhile is ignored, and its destruction changes
 * nothing.
 */
#include "core/quest_state.h"

namespace game {
namespace {
engine::Ref<QuestState> current;
}

QuestState* QuestState::Current() {
  return current.Get();
}

bool QuestState::OutOfBattle() {
  const QuestState* quest = Current();
  // Also true once the run has ended, won or lost.
  return quest && !quest->InBattle();
}

void QuestState::Awake() {
  if (!current) current = engine::Ref<QuestState>(this);
}

void QuestState::OnDestroy() {
  if (current.Raw() == this) current = nullptr;
}

}  // namespace game
