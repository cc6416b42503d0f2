#pragma once
// AdModeManager: the quest manager, state machine of a run through 24 rooms. It knows the room
// being fought in, counts the rooms of the current map and of the whole run, offers runes at
// the fixed rooms and drives every room through battle and clearing. Every adventure scene
// carries one; a later scene's copy removes itself. When the first map of a run starts
// (StartRun) it makes sure of the hero and survives the stage scene loads until the lobby
// destroys it, so every run starts from room 0. Outside an adventure map (the arena) it only
// holds the state.
//
// Status: (none) -ResetRoom-> battle -last enemy dies-> next -hero enters another room or takes
// the portal to a new map-> battle ...; next after room 24 -> clear; the hero's death -> over.

#include <string_view>

#include "core/enums/adventure_kinds.h"
#include "platform/scene/component.h"
#include "platform/scene/hook.h"

namespace engine {
class FieldReader;
}

namespace game {

class RoomBace;

class AdModeManager : public engine::Behaviour {
 public:
  static AdModeManager* Instance();

  static constexpr int kRoomsPerMap = 4;
  static constexpr int kRoomsPerRun = 24;

  engine::ObjectHandle obj;    // its own scene object, kept across scene loads
  int roomLv = 0;              // rooms entered on the current map, 1..4; 0 once a map is done
  int roomLvTotal = 0;         // rooms entered in the run, 1..24
  engine::Hook<> questBattle;  // a room's battle starts (room hazards subscribe)
  engine::Hook<> questNext;    // a room is cleared

  // The status as it stands. Write it through SetQuestStatus to run the transition; writing
  // the field itself only stores it (tests and the arena set up a state that way).
  QuestStatus questStatus = QuestStatus::next;
  // Index of nowRoom, 0..11, for the code that asks about the run without knowing rooms; -1
  // for none.
  int nowRoomIndex = -1;
  engine::Ref<RoomBace> nowRoom;    // the room being fought in or last entered
  engine::Ref<RoomBace> clearRoom;  // the room cleared last; its doors close at the next battle

  void SetNowRoom(RoomBace* room);
  // Stores the status and runs its transition (battle: a room's battle starts with nowRoom;
  // next: the room is cleared; clear and over only store it).
  void SetQuestStatus(QuestStatus status);
  // The last enemy of the room died.
  void Next();
  // The run ends, won or lost: the status, then the game-over screen.
  void GameOver(bool isClear);
  // A rune choice now (the rune crystal).
  void RuneAdd();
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
