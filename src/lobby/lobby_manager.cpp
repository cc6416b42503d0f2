/*
 * Runs the lobby from the choice of a hero to the departure. Awake prepares the hero candidates,
 * tints the locked units and hooks FillFriends to the portal. FirstClick then opens the companion
 * candidates, and SetFriends seats each pick in one of two alternating slots. On leaving,
 * FillFriends completes the party and logs it. Meanwhile FixedUpdate moves the sky's time of day
 * back and forth.
 */
#include "lobby/lobby_manager.h"

#include "adventure/load_next_scene.h"
#include "control/ai_base.h"
#include "control/player_manager.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "core/quest_state.h"
#include "lobby/lobby_event_log.h"
#include "lobby/unit_choise.h"
#include "platform/camera/camera.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/sky/sky.h"
#include "ui/ui_manager.h"

namespace game {

const engine::OperationTable& LobbyManager::ClassOperations() {
  // Awake schedules ShowTips by this name, so the two strings must stay equal.
  static const engine::OperationTable table(
      &LobbyState::ClassOperations(), {engine::Operation::Of<&LobbyManager::ShowTips>("ShowTips")});
  return table;
}

LobbyManager* LobbyManager::Instance() {
  // Gives nullptr when there is no current lobby state or when it is of another kind.
  return dynamic_cast<LobbyManager*>(LobbyState::Current());
}

void LobbyManager::Read(const engine::FieldReader& fields) {
  fields.ReadRef("sky", skyNode_);
  fields.Read("timeSped", timeSped);
  // Written as a negated comparison so that NaN is rejected along with negative values.
  if (!(timeSped >= 0.0f)) fields.Fail("timeSped", "must not be negative");
  fields.ReadRef("HeroGroup", HeroGroup);
  fields.ReadRef("friendsGroup", friendsGroup);
  fields.ReadRef("unitLockGroup", unitLockGroup);
  fields.ReadRef("transPort", transPort);
}

void LobbyManager::Awake() {
  LobbyState::Awake();
  if (Instance() != this) return;  // a second lobby manager takes no part
  engine::World& world = Object().GetWorld();
  if (engine::GameObject* node = skyNode_.Get()) sky = node->GetComponent<engine::Sky>();
  // The day starts at a random point, and as timeWay is false it first runs backwards.
  if (engine::Sky* s = sky.Get()) s->SetTimeOfDay(world.Rng().Range(0.0f, 1.0f));
  friendsNum = 0;
  timeWay = false;
  DestroyOtherModeManger();
  if (const engine::Camera* camera = engine::Camera::Main()) {
    camFollow = camera->Object().GetComponent<CameraShaker>();
  }
  if (engine::GameObject* portal = transPort.Get()) {
    if (auto* door = portal->GetComponent<LoadNextScene>()) {
      door->leavingLobby.Subscribe<&LobbyManager::FillFriends>(this);
    }
  }
  Invoke("ShowTips", kTipsDelay);
  AddchoiceInAllChild(HeroGroup);
  SetLockColor();
}

void LobbyManager::OnDestroy() {
  HideTip();
  LobbyState::OnDestroy();
}

void LobbyManager::DestroyOtherModeManger() {
  if (QuestState* quest = QuestState::Current()) Object().GetWorld().Destroy(quest->Object());
}

void LobbyManager::ShowTips() {
  ShowTip({});
}

void LobbyManager::AddChooser(UnitBace& unit) {
  // An existing chooser is switched on again, so a unit returned to the candidates does not end up
  // with two.
  if (UnitChoise* chooser = unit.Object().GetComponent<UnitChoise>()) {
    chooser->SetEnabled(true);
  } else {
    unit.Object().AddComponent<UnitChoise>();
  }
}

void LobbyManager::AddchoiceInAllChild(const engine::ObjectHandle& group) {
  engine::GameObject* parent = group.Get();
  GameManager* gm = GameManager::Instance();
  if (!parent || !gm) return;
  // The loop walks its own vector of children, so setting up the units does not disturb the
  // iteration.
  const std::vector<engine::Transform*> children = parent->Trans().Children();
  for (engine::Transform* child : children) {
    UnitBace* unit = child->Object().GetComponent<UnitBace>();
    if (!unit) continue;
    unit->Init();
    AddChooser(*unit);
    // Candidates stand in the enemy list until picked; SetFriends puts a replaced companion back
    // there too.
    unit->SetGroup(&gm->enemyList);
    if (AiBase* ai = unit->ai.Get()) ai->Init(nullptr);
  }
}

void LobbyManager::SetLockColor() {
  engine::GameObject* parent = unitLockGroup.Get();
  const GameManager* gm = GameManager::Instance();
  if (!parent || !gm) return;
  for (engine::Transform* child : parent->Trans().Children()) {
    UnitBace* unit = child->Object().GetComponent<UnitBace>();
    if (!unit) continue;
    unit->Init();
    // Locked units are initialised and tinted but get no chooser here, which sets them apart from
    // the candidates.
    unit->SetMaterialColor(gm->ColorIsLock, 1.0f);
  }
}

void LobbyManager::SetUnit() {
  AddchoiceInAllChild(HeroGroup);
  SetLockColor();
}

void LobbyManager::FirstClick() {
  const PlayerManager* players = PlayerManager::Instance();
  // Once a hero exists this does nothing, so it has to be called before the hero is recorded, or
  // the companions never become choosable through it.
  if (players && players->Hero()) return;
  AddchoiceInAllChild(friendsGroup);
  ShowTip(kHeroChosenTip);
}

void LobbyManager::SetFriends(UnitBace* unit) {
  PlayerManager* players = PlayerManager::Instance();
  GameManager* gm = GameManager::Instance();
  if (!unit || !players || !gm) return;
  // The slot flips between 0 and 1 with each pick. Picking A, B and then C seats A in 0 and B in
  // 1, after which C takes 0 and A goes back to the candidates.
  const int slot = friendsNum;
  players->SetFriendsPrafe(*unit, slot);
  engine::Ref<UnitBace>& seat = slot == 0 ? friend1 : friend2;
  UnitBace* before = seat.Get();
  seat = unit;
  friendsNum = slot == 0 ? 1 : 0;
  // Picking the unit already in this seat returns nobody, and the log then gets a null `returned`.
  if (before && before != unit) {
    if (engine::GameObject* group = friendsGroup.Get()) {
      before->Trans().SetParent(&group->Trans(), true);
    }
    AddChooser(*before);
    before->SetGroup(&gm->enemyList);
  }
  LogPick("friend", *unit, slot, before != unit ? before : nullptr);
}

void LobbyManager::FillFriends() {
  PlayerManager* players = PlayerManager::Instance();
  if (!players) return;
  // Missing companions are chosen before logging, so the record shows the party that really
  // leaves.
  players->ChooseMissingFriends();
  if (const UnitBace* hero = players->Hero()) {
    LogLeavingParty(*hero, players->friendPrafe1, players->friendPrafe2);
  }
}

void LobbyManager::FixedUpdate() {
  engine::Sky* s = sky.Get();
  if (!s) return;
  // timeSped is the change per second: at 0.01 and a fixed step of 0.02 s the time moves 0.0002 a
  // step, so a sweep from 0 to 1 takes 100 s. The direction turns at either end.
  const float change = Object().GetWorld().Time().FixedDeltaTime() * timeSped;
  if (timeWay) {
    s->SetTimeOfDay(s->TimeOfDay() + change);
    if (s->TimeOfDay() >= 1.0f) timeWay = false;
  } else {
    s->SetTimeOfDay(s->TimeOfDay() - change);
    if (s->TimeOfDay() <= 0.0f) timeWay = true;
  }
}

void LobbyManager::ShowTip(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->tips.Show(text);
}

void LobbyManager::HideTip() {
  if (UIManager* ui = UIManager::Instance()) ui->tips.Hide();
}

int LobbyManager::ChildCount(const engine::ObjectHandle& group) {
  const engine::GameObject* parent = group.Get();
  return parent ? static_cast<int>(parent->Trans().ChildCount()) : 0;
}

void LobbyManager::Choose(const engine::ObjectHandle& group, int index) {
  const engine::GameObject* parent = group.Get();
  // The index is checked before Child is reached, so an empty group or an outdated index is
  // ignored.
  if (!parent || index < 0 || index >= ChildCount(group)) return;
  engine::GameObject& child = parent->Trans().Child(static_cast<size_t>(index))->Object();
  UnitChoise* chooser = child.GetComponent<UnitChoise>();
  // A disabled chooser means the unit cannot be picked at present.
  if (chooser && chooser->Enabled()) chooser->ChoseThis();
}

int LobbyManager::HeroCandidateCount() const {
  return ChildCount(HeroGroup);
}

void LobbyManager::ChooseHero(int index) {
  Choose(HeroGroup, index);
}

int LobbyManager::FriendCandidateCount() const {
  return ChildCount(friendsGroup);
}

void LobbyManager::ChooseFriend(int index) {
  Choose(friendsGroup, index);
}

int LobbyManager::EmptyFriendSlots() const {
  return (friend1 ? 0 : 1) + (friend2 ? 0 : 1);
}

bool LobbyManager::IsChosenCompanion(const engine::GameObject& unit) const {
  for (const engine::Ref<UnitBace>& chosen : {friend1, friend2}) {
    // Compares object identity, so another unit of the same kind does not count, and an empty seat
    // matches nothing.
    if (const UnitBace* u = chosen.Get(); u && &u->Object() == &unit) return true;
  }
  return false;
}

}  // namespace game
