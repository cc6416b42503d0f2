#pragma once
// QuestState: the run as every folder below the adventure sees it. The quest manager
// (AdModeManager, adventure/) derives from it and writes it; units, the AI and the navigation
// masks read it. A quest exists only in an adventure scene (and the arena, which plays one room).

#include <vector>

#include "core/enums/adventure_kinds.h"
#include "platform/scene/component.h"

namespace engine {
class Transform;
}

namespace game {

class QuestState : public engine::Behaviour {
 public:
  // The quest of the running scene: the first quest manager to wake, until it is destroyed.
  // nullptr without one (the lobby, tests without a quest).
  static QuestState* Current();
  // A quest exists and no room is being fought: cooldowns freeze and only healing lands.
  static bool OutOfBattle();

  QuestStatus questStatus = QuestStatus::next;
  int nowRoomIndex = -1;  // index of the room fought in or last entered; -1 for none

  // A room is being fought.
  bool InBattle() const { return questStatus == QuestStatus::battle; }
  // The run has ended, won (clear) or lost (over).
  bool IsOver() const {
    return questStatus == QuestStatus::clear || questStatus == QuestStatus::over;
  }

  // What units report to the quest: the last enemy of the room died; the run ends, won or lost.
  // The base records the new state; the quest manager adds the flow of the run.
  virtual void Next() { questStatus = QuestStatus::next; }
  virtual void GameOver(bool isClear) {
    questStatus = isClear ? QuestStatus::clear : QuestStatus::over;
  }
  // The spawn points of the room fought in or last entered, in the room's order (the
  // thunderbolt rune strikes at them); the base has no rooms.
  virtual void RoomSpawnPoints(std::vector<engine::Transform*>& out) const { out.clear(); }

  void Awake() override;
  void OnDestroy() override;

 protected:
  using Behaviour::Behaviour;
};

}  // namespace game
