#pragma once
// AdModeManager: the quest manager, state machine of a run through 24 rooms. It knows the room
// being fought in, counts the rooms of the current map and of the whole run, offers runes at
// the fixed rooms and drives every room through battle and clearing. Every adventure scene
// carries one; a later scene's copy removes itself. When the first map of a run starts
// (StartRun) it makes sure of the hero and survives the stage scene loads until the lobby
// destroys it, so every run starts from room 0. Outside an adventure map (the arena) it only
// holds the state. The state the folders below read and the transitions they report (Next,
// GameOver) are QuestState's (core/quest_state.h); this class adds the flow of the run.
//
// Status: (none) -ResetRoom-> battle -last enemy dies-> next -hero enters another room or takes
// the portal to a new map-> battle ...; next after room 24 -> clear; the hero's death -> over.

#include <string_view>

#include "core/quest_state.h"
#include "platform/scene/hook.h"

namespace engine {
class FieldReader;
}

namespace game {

class RoomBace;

class AdModeManager : public QuestState {
 public:
  static AdModeManager* Instance();

  static constexpr int kRoomsPerMap = 4;
  static constexpr int kRoomsPerRun = 24;

  engine::ObjectHandle obj;    // its own scene object, kept across scene loads
  int roomLv = 0;              // rooms entered on the current map, 1..4; 0 once a map is done
  int roomLvTotal = 0;         // rooms entered in the run, 1..24
  engine::Hook<> questBattle;  // a room's battle starts (room hazards subscribe)
  engine::Hook<> questNext;    // a room is cleared

  // questStatus (QuestState): write it through SetQuestStatus to run the transition; writing the
  // field itself only stores it (tests and the arena set up a state that way). nowRoomIndex
  // (QuestState) follows nowRoom.
  engine::Ref<RoomBace> nowRoom;    // the room being fought in or last entered
  engine::Ref<RoomBace> clearRoom;  // the room cleared last; its doors close at the next battle

  void SetNowRoom(RoomBace* room);
  // Stores the status and runs its transition (battle: a room's battle starts with nowRoom;
  // next: the room is cleared; clear and over only store it).
  void SetQuestStatus(QuestStatus status);
  // The last enemy of the room died.
  void Next() override;
  // The run ends, won or lost: the status, then the game-over screen.
  void GameOver(bool isClear) override;
  // A rune choice now (the rune crystal).
  void RuneAdd();
  // The current room's spawn points (the thunderbolt rune strikes there).
  void RoomSpawnPoints(std::vector<engine::Transform*>& out) const override;
  // Releases the stick and the held skill buttons.
  void SkillCheck();
  // Makes sure the run has a hero: the one chosen in the lobby, else the default hero kind
  // (the third of the player manager's hero kinds), set up and casting its item at once.
  void HeroCheck();
  // Shows the rune choice.
  void ModalRuneShow();
  // The map manager's scene start: the first time, the manager is kept across scene loads and
  // the hero checked.
  void StartRun();

  void Awake() override;
  void OnDestroy() override;
  void Read(const engine::FieldReader& /*fields*/) {}

 private:
  void ToBattle();
  void ToNext();
  // The offer pool is rebuilt, then the choice shown; `source` names the occasion in the log.
  void OfferRunes(std::string_view source);

  bool started_ = false;
};

}  // namespace game
