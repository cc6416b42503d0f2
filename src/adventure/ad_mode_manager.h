#pragma once
// AdModeManager: the quest manager, state machine of a run through the rooms. For now it holds
// the state and the current room that units and the navigation masks read; the transitions of
// the run are added with the quest flow.

#include "core/enums/adventure_kinds.h"
#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class AdModeManager : public engine::Behaviour {
 public:
  static AdModeManager* Instance();

  QuestStatus questStatus = QuestStatus::next;
  int nowRoomIndex = -1;  // index of the room fought in or last entered; -1 for none

  // The last enemy of the room died.
  void Next() { questStatus = QuestStatus::next; }
  // The run ends, won or lost.
  void GameOver(bool isClear) { questStatus = isClear ? QuestStatus::clear : QuestStatus::over; }

  void Awake() override;
  void OnDestroy() override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
