// The player manager's auto play: the hero's AI attached as the auto flags want it, and the
// home point it walks to when it has no one to fight (the room, the next room, the portal).

#include "control/ai_base.h"
#include "control/auto_walk_map.h"
#include "control/player_manager.h"
#include "core/quest_state.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {

int PlayerManager::GetRoomRandom() {
  AutoWalkMap* map = AutoWalkMap::Current();
  const QuestState* quest = QuestState::Current();
  if (!map || !quest) return -1;
  return map->RandomNeighbour(quest->nowRoomIndex);
}

void PlayerManager::HeroAutoStep(UnitBace& unit) {
  AiBase* ai = unit.ai.Get();
  if (!ai) return;
  const QuestState* quest = QuestState::Current();
  // A hero lying dead or parked gets no brain back, whatever the flags say.
  const bool wanted = !unit.inPool && unit.Hp() > 0 && (allAuto || (attackAuto && quest));
  if (!wanted) {
    if (ai->my) ai->ExitAi();
    return;
  }
  if (!ai->my) {
    ai->Init(nullptr);
  } else if (ai->onlyAttack && (battleAuto || allAuto)) {
    ai->onlyAttack = false;
  } else if (!ai->onlyAttack && !battleAuto && !allAuto) {
    ai->SetOnlyAttack();
  }

  AutoWalkMap* map = AutoWalkMap::Current();
  if (!map) return;
  // Between rooms the hero has no foe to steer around and walks through its own followers,
  // which gather about it and would otherwise box it in.
  if (engine::NavMeshAgent* agent = unit.nav.Get()) {
    agent->SetObstacleAvoidance(!quest || quest->questStatus != QuestStatus::next);
  }
  if (!quest) {
    if (allAuto) ai->backPos = map->PortalPosition();  // the lobby's way into a run
    return;
  }
  if (quest->questStatus != QuestStatus::next) {
    map->RoomPosition(quest->nowRoomIndex, ai->backPos);
    isTransPort = false;
    nextRoom = -1;
  } else if (map->PortalShown()) {
    ai->backPos = map->PortalPosition();
    isTransPort = true;
  } else if (!isTransPort) {
    if (nextRoom < 0) nextRoom = GetRoomRandom();
    map->RoomPosition(nextRoom, ai->backPos);
  } else {
    ai->backPos = unit.Trans().Position();
  }
}

}  // namespace game
