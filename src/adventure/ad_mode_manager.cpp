/*
 * Moves a run from room to room. A status passed to SetQuestStatus is stored and then handed to
 * ToBattle or ToNext, which count the rooms, work the doors and the camera, raise the hooks and
 * offer runes. Both act on nowRoom, so SetNowRoom has to come before the battle status. ToNext
 * leads to one of three ends: the run is won, the map is done and the portal appears, or the
 * room's doors open. The other managers are looked up at each use and skipped when absent.
 */
#include "adventure/ad_mode_manager.h"

#include "adventure/ad_scene_manager.h"
#include "adventure/adventure_event_log.h"
#include "adventure/follow_player.h"
#include "adventure/room_bace.h"
#include "control/joystick.h"
#include "control/joystick_skill.h"
#include "control/player_manager.h"
#include "core/enums/unit_name.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "runes/rune_manager.h"
#include "runes/rune_modal.h"
#include "ui/ui_manager.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// The kind of a unit template, for the log ("" for none).
std::string_view KindOfTemplate(const PlayerManager& players, const std::string& name) {
  for (const auto& [kind, templateName] : players.dicAllUnitName) {
    if (templateName == name) return ToText(kind);
  }
  // A name that matches no kind comes back unchanged, as a view into the caller's string, which
  // must outlive it.
  return name;
}

FollowPlayerAdventureScene* Camera() {
  AdSceneManager* map = AdSceneManager::Instance();
  return map ? map->camFollow.Get() : nullptr;
}

}  // namespace

// Null both when there is no quest state and when the current one is of another class.
AdModeManager* AdModeManager::Instance() {
  return dynamic_cast<AdModeManager*>(QuestState::Current());
}

void AdModeManager::Awake() {
  if (QuestState::Current()) {
    // A later stage scene's copy: the run's manager is already there.
    Object().GetWorld().Destroy(Object());
    return;
  }
  QuestState::Awake();
  obj = Object().Handle();
}

void AdModeManager::StartRun() {
  // Every map scene's manager calls this on Awake; the flag lets only the first call of a run
  // through.
  if (started_) return;
  started_ = true;
  Object().GetWorld().KeepAlive(Object());
  HeroCheck();
}

void AdModeManager::OnDestroy() {
  QuestState::OnDestroy();
}

void AdModeManager::SetNowRoom(RoomBace* room) {
  nowRoom = room;
  nowRoomIndex = room ? room->index : -1;
}

void AdModeManager::HeroCheck() {
  PlayerManager* players = PlayerManager::Instance();
  GameManager* gm = GameManager::Instance();
  // With a hero already set nothing below runs, so the lists are not cleared while he is in play.
  if (!players || !gm || players->Hero()) return;
  gm->ClearAllList();

  UnitBace* hero = nullptr;
  if (!players->heroPrafe.empty()) {
    engine::Transform* node = PoolManager::Instance().GetObj(players->heroPrafe);
    hero = node ? node->Object().GetComponent<UnitBace>() : nullptr;
  }
  // The default also steps in when the chosen template gives no object or one without a UnitBace.
  // Index 2 is the third entry, hence the size check.
  if (!hero && players->heroBaceList.size() > 2 && players->heroBaceList[2]) {
    const std::string& name = players->dicAllUnitName[players->heroBaceList[2]->unitName];
    engine::Transform* node = PoolManager::Instance().GetObj(name);
    hero = node ? node->Object().GetComponent<UnitBace>() : nullptr;
    if (hero) {
      node->SetPosition(Trans().Position());
      node->SetRotation(Trans().Rotation());
    }
  }
  if (!hero) return;
  hero->Init();
  players->SetHero(hero);
  Object().GetWorld().KeepAlive(hero->Object());
  SkillCheck();
  for (const SkillRef* slot : {&hero->skills.skill, &hero->skills.ultimate}) {
    if (*slot) (*slot)->nowCoolTime = (*slot)->coolTime;
  }
  if (const SkillRef item = hero->skills.item) {
    hero->Spelld(item, false, 0, false);
    hero->Cold(*item, 0.0f, 0.0f);
  }
  LogRunStart(ToText(hero->unitName), KindOfTemplate(*players, players->friendPrafe1),
              KindOfTemplate(*players, players->friendPrafe2));
}

void AdModeManager::SkillCheck() {
  Joystick* stick = Joystick::Instance();
  if (!stick) return;
  stick->PointerUp();
  // Buttons are numbered from 1. Held skills are all released in a first pass, before the second
  // resets any button.
  for (int n = 1; n <= 5; ++n) {
    JoystickSkill* button = stick->Button(n);
    if (button && button->skill && button->skill->isKeeping) button->PointerUp(nullptr);
  }
  for (int n = 1; n <= 5; ++n) {
    if (JoystickSkill* button = stick->Button(n)) button->ReSet();
  }
}

// Deals from whatever pool and source label were set last; OfferRunes sets both before it calls
// this.
void AdModeManager::ModalRuneShow() {
  UIManager* ui = UIManager::Instance();
  RuneModal* modal = ui ? ui->runeModal.Get() : nullptr;
  if (!modal) return;
  modal->Show();
  modal->AddRune();
}

void AdModeManager::OfferRunes(std::string_view source) {
  UIManager* ui = UIManager::Instance();
  RuneModal* modal = ui ? ui->runeModal.Get() : nullptr;
  if (!modal) {
    // Without the rune screens the offer point is still on the record.
    LogRuneOffer(source, roomLvTotal);
    return;
  }
  // The screen writes the offer to the log with the kinds it dealt.
  modal->offerSource = source;
  modal->offerRoomLvTotal = roomLvTotal;
  if (RuneManager* runes = RuneManager::Instance()) runes->InitDicRunesCanAdd();
  ModalRuneShow();
}

void AdModeManager::RoomSpawnPoints(std::vector<engine::Transform*>& out) const {
  // Cleared first, so without a room the caller gets an empty list and not its old points. Spawn
  // points that no longer exist are left out.
  out.clear();
  const RoomBace* room = nowRoom.Get();
  if (!room) return;
  for (const engine::ObjectHandle& point : room->spawnList) {
    if (engine::GameObject* o = point.Get()) out.push_back(&o->Trans());
  }
}

void AdModeManager::RuneAdd() {
  OfferRunes("crystal");
}

void AdModeManager::Next() {
  SetQuestStatus(QuestStatus::next);
}

void AdModeManager::GameOver(bool isClear) {
  // Read before the status is overwritten, so that only the first end of a run is logged.
  const bool wasOver = questStatus == QuestStatus::clear || questStatus == QuestStatus::over;
  questStatus = isClear ? QuestStatus::clear : QuestStatus::over;
  if (!wasOver) LogGameOver(isClear, roomLvTotal);
  if (UIManager* ui = UIManager::Instance()) ui->GameOver(isClear);
}

void AdModeManager::SetQuestStatus(QuestStatus status) {
  // Stored before the transition runs, so hook subscribers already read the new status. ToNext may
  // replace it with clear through GameOver.
  questStatus = status;
  if (status == QuestStatus::battle) ToBattle();
  if (status == QuestStatus::next) ToNext();
}

void AdModeManager::ToBattle() {
  ++roomLv;
  ++roomLvTotal;
  PlayerManager* players = PlayerManager::Instance();
  const GameManager* gm = GameManager::Instance();
  UnitBace* hero = players ? players->Hero() : nullptr;
  if (hero && hero->nav && gm) hero->nav->SetAreaMask(gm->GetAreaMaskIndex());
  if (FollowPlayerAdventureScene* camera = Camera()) camera->InRoom();
  // With four rooms to a map, roomLv is 3 at totals 3, 7, 11, 15, 19 and 23. Together with 1, 8,
  // 16 and 24 that makes ten offers on entering a room in a full run.
  if (roomLvTotal == 1 || roomLvTotal == 8 || roomLvTotal == 16 || roomLvTotal == 24 ||
      roomLv == 3) {
    OfferRunes("room");
  }
  if (RoomBace* cleared = clearRoom.Get()) cleared->CloseDoor();
  questBattle.Raise();
  if (RoomBace* room = nowRoom.Get()) room->AbleItems();
  if (players) players->FriendsFllowHero();
  if (AdSceneManager* map = AdSceneManager::Instance()) map->Spawn();
}

void AdModeManager::ToNext() {
  clearRoom = nowRoom;
  if (RoomBace* room = nowRoom.Get()) room->DisableItems();
  // Logged before roomLv can be set back to 0 below.
  LogRoomClear(roomLvTotal, roomLv, nowRoomIndex);
  questNext.Raise();
  // Tested before the end of the map: room 24 is also the fourth of its map, but must end the run
  // without another offer or portal.
  if (roomLvTotal >= kRoomsPerRun) {
    GameOver(true);
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->SpawnShowRow.Show(roomLvTotal);
  // After total 4, roomLv goes from 4 to 0, and the next ToBattle makes it 1 with total 5. The
  // portal takes the place of open doors here, so the camera and the doors below are left alone.
  if (roomLv == kRoomsPerMap) {
    roomLv = 0;
    OfferRunes("map");
    if (AdSceneManager* map = AdSceneManager::Instance()) map->ViewTransPort();
    return;
  }
  if (FollowPlayerAdventureScene* camera = Camera()) camera->InMap();
  if (RoomBace* room = nowRoom.Get()) room->OpenDoor();
  if (PlayerManager* players = PlayerManager::Instance()) players->FriendsSetNavAllArea();
}

}  // namespace game
