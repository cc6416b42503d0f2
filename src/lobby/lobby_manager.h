#pragma once
// LobbyManager: the manager of the lobby scene, where a run begins. While one exists the game is
// in the lobby (LobbyState, which the folders below ask through InLobby). It makes the hero
// candidates choosable, tints the locked kinds, runs the sky's day-night cycle, shows the lobby's
// tips and keeps the two companion slots, which alternate: a third pick replaces the first.
// It leaves no run behind: a quest manager that survived the last run is destroyed on arrival.
//
// The scene's groups are its object's earlier siblings' children, so they are awake before it:
// `HeroGroup` (hero candidates, choosable from the start), `friendsGroup` (companion
// candidates, choosable after the first hero pick) and `unitLockGroup` (locked kinds, tinted,
// never choosable).

#include <string_view>

#include "core/lobby_state.h"
#include "units/unit_bace.h"

namespace engine {
class FieldReader;
class Sky;
}  // namespace engine

namespace game {

class CameraShaker;
class UnitChoise;

class LobbyManager : public LobbyState {
 public:
  static constexpr float kTipsDelay = 2.0f;  // seconds before the first tip
  static constexpr const char* kHeroChosenTip = "異世界の扉へ進もう！！";

  LobbyManager() : LobbyState(engine::kTickFixedUpdate) {}

  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  // The lobby's manager; nullptr outside the lobby.
  static LobbyManager* Instance();

  engine::Ref<engine::Sky> sky;
  float timeSped = 0.1f;  // change of the time of day per second
  bool timeWay = false;   // the time of day is rising
  engine::ObjectHandle HeroGroup, friendsGroup, unitLockGroup;
  engine::Ref<UnitBace> friend1, friend2;
  engine::Ref<CameraShaker> camFollow;  // the follower on the main camera
  int friendsNum = 0;                   // the slot of the next companion: 0 or 1
  engine::ObjectHandle transPort;       // the lobby's portal

  // Hero candidates choosable again, locked kinds re-tinted.
  void SetUnit();
  // Every unit under `group` set up, choosable, on the enemy side and wandering.
  void AddchoiceInAllChild(const engine::ObjectHandle& group);
  void SetLockColor();
  // Puts `unit` into the current companion slot (the one there before goes back to the
  // candidates) and moves on to the other slot.
  void SetFriends(UnitBace* unit);
  // The first hero pick: the companion candidates become choosable.
  void FirstClick();
  // The default tip.
  void ShowTips();
  // Destroys the quest manager of a finished run, if one survived.
  void DestroyOtherModeManger();
  // The hero is leaving through the portal: fills the companion slots still empty at random
  // and logs the party.
  void FillFriends();

  // The scene start.
  void Awake() override;
  // The sky's day-night sweep.
  void FixedUpdate() override;
  void OnDestroy() override;

  // Gives `unit` a chooser (re-enabling the one it has).
  static void AddChooser(UnitBace& unit);

  // The auto modes' choices (LobbyState).
  int HeroCandidateCount() const override;
  void ChooseHero(int index) override;
  int FriendCandidateCount() const override;
  void ChooseFriend(int index) override;
  int EmptyFriendSlots() const override;
  bool IsChosenCompanion(const engine::GameObject& unit) const override;

  // Data: "sky" (node path of the Sky), "timeSped", "HeroGroup", "friendsGroup",
  // "unitLockGroup", "transPort" (node paths).
  void Read(const engine::FieldReader& fields);

 private:
  // Runs the chooser of the `index`th unit of `group`, when it has one switched on.
  void Choose(const engine::ObjectHandle& group, int index);
  static int ChildCount(const engine::ObjectHandle& group);
  // The UI manager's tip line: `text` (the default tip when empty) shown, or hidden.
  static void ShowTip(std::string_view text);
  static void HideTip();
  engine::ObjectHandle skyNode_;
};

}  // namespace game
