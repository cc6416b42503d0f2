/*
 * Runs a fountain's drops on a repeating call that is started and cancelled by name. Awake decides
 * whether the room's hooks drive it or it starts by itself. Init restarts the count and the timer,
 * Spawn makes a drop and ends the run at the limit, and Stop ends it early.
 */
#include "adventure/spawn_item_ctrl.h"

#include "adventure/ad_mode_manager.h"
#include "adventure/hazard_support.h"
#include "adventure/room_bace.h"
#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace game {

const engine::OperationTable& SpawnItemCtrl::ClassOperations() {
  // Invoking and cancelling both use the text "Spawn", so it has to match this entry.
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(), {engine::Operation::Of<&SpawnItemCtrl::Spawn>("Spawn")});
  return table;
}

void SpawnItemCtrl::Read(const engine::FieldReader& fields) {
  if (!fields.Has("itemType")) return;
  int choice = 0;
  // The position in this list is cast straight to ItemType, so the order must follow the
  // enumerators' values.
  fields.ReadChoice("itemType", {"Hp", "Mp"}, choice);
  itemType = static_cast<ItemType>(choice);
}

void SpawnItemCtrl::Awake() {
  trs = &Trans();
  const engine::Transform* parent = trs->Parent();
  // Exactly two levels up is examined: a fountain placed directly under a room does not find it
  // and starts at once.
  const engine::Transform* grand = parent ? parent->Parent() : nullptr;
  RoomBace* room = grand ? grand->Object().GetComponent<RoomBace>() : nullptr;
  if (!room) {
    Init();  // not under a room: it starts at once
    return;
  }
  room_ = room;
  room->onAbleItems.Subscribe<&SpawnItemCtrl::Init>(this);
  room->onDisableItems.Subscribe<&SpawnItemCtrl::Stop>(this);
  // The map's first battle starts as the map wakes, before the rooms' pieces do.
  const AdModeManager* quest = AdModeManager::Instance();
  if (quest && quest->InBattle() && quest->nowRoom.Get() == room) Init();
}

void SpawnItemCtrl::OnDestroy() {
  // Empty when Awake found no room, or when the room is already gone; there is nothing to
  // unsubscribe from then.
  if (RoomBace* room = room_.Get()) {
    room->onAbleItems.Unsubscribe<&SpawnItemCtrl::Init>(this);
    room->onDisableItems.Unsubscribe<&SpawnItemCtrl::Stop>(this);
  }
}

void SpawnItemCtrl::Init() {
  times = 0;
  // Drops the previous timer, so a repeated Init leaves one series running instead of two.
  CancelInvoke("Spawn");
  const int first = Object().GetWorld().Rng().Range(1, 10);  // whole seconds 1 to 9
  // With a first delay of 4, the drops come 4, 14, 24, 34 and 44 s after the start.
  InvokeRepeating("Spawn", static_cast<float>(first), kPeriod);
}

void SpawnItemCtrl::Spawn() {
  // Counted before the configuration is looked up, so the run ends after five calls even if
  // nothing could be spawned.
  ++times;
  if (const GameConf* conf = ItemConf()) {
    PlayItemSound(conf->sounds.WaterSpawn);
    const bool hp = itemType == ItemType::Hp;
    const std::string& spawn = hp ? conf->effectsItem.HpSpawn : conf->effectsItem.MpSpawn;
    const std::string& point = hp ? conf->effectsItem.HPoint : conf->effectsItem.MPoint;
    engine::Transform* node = TakeFromPool(spawn, trs->Position(), trs->Rotation());
    if (auto* effect = node ? node->Object().GetComponent<EffectsBase>() : nullptr) {
      effect->Init(nullptr, nullptr, -1.0f, {}, point, {}, 0.0f, nullptr, 0.0f, DamageType::no, {},
                   0.0f, BuffType::minus, 0.0f, 0.0f, 0.0f, DamageRange::no, 0.0f, 0.0f, 0.0f, {},
                   kNoColor);
    }
  }
  // The fifth call cancels its own repetition; the count returns to zero for the next run.
  if (times >= kDropsPerBattle) {
    times = 0;
    CancelInvoke("Spawn");
  }
}

void SpawnItemCtrl::Stop() {
  times = 0;
  CancelInvoke("Spawn");
}

}  // namespace game
