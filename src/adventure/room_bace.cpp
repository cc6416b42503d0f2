/*
 * Links a room to its doors and spawn points, and lets the hero's entry start the room's battle.
 * Read only stores scene references; Init resolves them into doorList and spawnList and gives each
 * live door its room. From then on the open and close calls fan out over doorList, while the item
 * calls raise hooks for whoever subscribed. RoomArea works from the other side, passing its room
 * to the quest manager.
 */
#include "adventure/room_bace.h"

#include "adventure/ad_mode_manager.h"
#include "adventure/ad_scene_manager.h"
#include "adventure/door_bace.h"
#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "platform/data/field_reader.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {

const engine::OperationTable& RoomBace::ClassOperations() {
  // The text must stay equal to the one OpenDoor and CloseDoor pass to Invoke, which names the
  // method by string.
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(), {engine::Operation::Of<&RoomBace::PlayVoice>("PlayVoice")});
  return table;
}

void RoomBace::Read(const engine::FieldReader& fields) {
  if (fields.Has("doors")) fields.ReadRefs("doors", doorRefs_);
  if (fields.Has("spawnGroup")) fields.ReadRef("spawnGroup", spawnGroup);
}

void RoomBace::Init(int roomIndex) {
  index = roomIndex;
  trs = &Trans();
  // Door references named in the scene join the list the first time.
  for (const engine::ObjectHandle& handle : doorRefs_) {
    // A reference that resolves to nothing, or to an object without a DoorBace, is skipped without
    // an error.
    engine::GameObject* object = handle.Get();
    if (auto* door = object ? object->GetComponent<DoorBace>() : nullptr)
      doorList.emplace_back(door);
  }
  // Cleared so that a second Init does not append the same doors again; spawnList is instead
  // rebuilt from scratch each time.
  doorRefs_.clear();
  spawnList.clear();
  if (engine::GameObject* group = spawnGroup.Get()) {
    for (engine::Transform* child : group->Trans().Children()) {
      spawnList.push_back(child->Object().Handle());
    }
  }
  for (const engine::Ref<DoorBace>& door : doorList) {
    if (door) door->SetRoom(this);
  }
}

void RoomBace::OpenDoor() {
  // Scheduled once per call, outside the loop, so a room with several doors still asks for one
  // sound.
  Invoke("PlayVoice", 0.1f);
  for (const engine::Ref<DoorBace>& door : doorList) {
    if (door) door->OpenDoor();
  }
}

void RoomBace::CloseDoor() {
  Invoke("PlayVoice", 0.1f);
  for (const engine::Ref<DoorBace>& door : doorList) {
    if (door) door->CloseDoor();
  }
}

void RoomBace::AbleItems() {
  onAbleItems.Raise();
}

void RoomBace::DisableItems() {
  onDisableItems.Raise();
}

void RoomBace::PlayVoice() {
  const GameManager* gm = GameManager::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (gm && audio) audio->PlayEFAudio(gm->GameConf.sounds.DoorOC);
}

void RoomArea::OnTriggerEnter(engine::Collider& other) {
  AdModeManager* quest = AdModeManager::Instance();
  const PlayerManager* players = PlayerManager::Instance();
  const UnitBace* hero = players ? players->Hero() : nullptr;
  if (!quest || !hero || !room || hero->col.Get() != &other) return;
  if (quest->questStatus != QuestStatus::next || quest->nowRoom.Get() == room.Get()) return;
  const AdSceneManager* map = AdSceneManager::Instance();
  if (map && map->PortalShown()) return;
  // The room goes in before the status, because battle listeners such as RoomStickGroup::OnBattle
  // read nowRoom to learn where the fight is.
  quest->SetNowRoom(room.Get());
  quest->SetQuestStatus(QuestStatus::battle);
}

}  // namespace game
