#pragma once
// AdModeManager: the quest manager, state machine of a run through the rooms. Its state
// (questStatus, nowRoomIndex) and the transitions units report (Next, GameOver) are QuestState's,
// which the folders below read and call; for now it is that state alone, and the flow of the
// run is added by overriding Next and GameOver.

#include "core/quest_state.h"

namespace engine {
class FieldReader;
}

namespace game {

class AdModeManager : public QuestState {
 public:
  static AdModeManager* Instance();

  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
