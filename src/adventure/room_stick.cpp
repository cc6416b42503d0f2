/*
 * Raises single spikes under units and ties whole groups of them to the quest manager's battle and
 * next signals. A trigger hit deals the damage and sets isOpen, FixedUpdate carries the spike up
 * and trades isOpen for isOn, and either flag blocks further hits until Off clears both. The group
 * gathers its spikes in Awake, then OnBattle places and shows them and OnNext hides and resets
 * them.
 */
#include "adventure/room_stick.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "adventure/ad_mode_manager.h"
#include "adventure/hazard_support.h"
#include "adventure/room_bace.h"
#include "platform/data/field_reader.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {

void RoomStick::Read(const engine::FieldReader& fields) {
  fields.Read("height", height);
  fields.Read("speed", speed);
  if (speed < 0.0f) fields.Fail("speed", "must not be negative");
}

void RoomStick::Awake() {
  trs = &Trans();
  // The down position is wherever the scene placed the spike, so both ends of the travel are fixed
  // here in the parent's space.
  OffPos = trs->LocalPosition();
  OnPos = OffPos + glm::vec3(0.0f, height, 0.0f);
}

void RoomStick::FixedUpdate() {
  const float step = Object().GetWorld().Time().DeltaTime();
  // Counted before the isOpen test, since the dead time has to run out while the spike is resting.
  if (stopTime > 0.0f) stopTime -= step;
  if (!isOpen) return;
  const glm::vec3 at = trs->LocalPosition();
  if (glm::distance(at, OnPos) > kSnapDistance) {
    // Each step covers a share of the remaining distance, so the rise slows down and needs the
    // snap to finish. With speed 1 and a step of 0.02 s the share is 0.1: from 1.0 below the top
    // the gap becomes 0.9, 0.81, 0.729, and the next step snaps because 0.729 is within 0.8. The
    // clamp keeps a long step or a high speed from overshooting.
    trs->SetLocalPosition(at + (OnPos - at) * std::clamp(step * 5.0f * speed, 0.0f, 1.0f));
  } else {
    trs->SetLocalPosition(OnPos);
    isOn = true;
    isOpen = false;
  }
}

void RoomStick::OnTriggerEnter(engine::Collider& other) {
  if (isOn || isOpen || stopTime > 0.0f) return;
  // Checked before the call because TakeDamage sets isOpen even when the volume belongs to no
  // unit.
  if (!RoomUnitOf(other)) return;
  TakeDamage(other);
}

void RoomStick::TakeDamage(engine::Collider& volume) {
  isOpen = true;
  if (UnitBace* unit = RoomUnitOf(volume)) {
    HurtUnit("spike", *unit, static_cast<float>(kDamage), DamageType::attack);
  }
}

void RoomStick::Off() {
  // trs is null until Awake has run, and a group may reset a spike before that.
  if (trs) trs->SetLocalPosition(OffPos);
  isOn = isOpen = false;
  stopTime = kStopTime;
}

void RoomStickGroup::Read(const engine::FieldReader& fields) {
  if (fields.Has("obj")) fields.ReadRef("obj", objRef_);
  if (fields.Has("sticks")) fields.ReadRefs("sticks", stickRefs_);
  fields.Read("rooms", rooms);
}

void RoomStickGroup::Awake() {
  trs = &Trans();
  if (objRef_) obj = objRef_;
  if (!obj) obj = Object().Handle();
  for (const engine::ObjectHandle& handle : stickRefs_) {
    engine::GameObject* o = handle.Get();
    if (auto* stick = o ? o->GetComponent<RoomStick>() : nullptr) stickList.emplace_back(stick);
  }
  // The search below obj is only a fallback: one resolved entry from "sticks" is enough to turn it
  // off.
  if (stickList.empty()) {
    if (engine::GameObject* shown = obj.Get()) {
      std::vector<RoomStick*> found;
      shown->GetComponentsInChildren(found, true);
      for (RoomStick* stick : found) stickList.emplace_back(stick);
    }
  }
  AdModeManager* quest = AdModeManager::Instance();
  if (quest) {
    quest->questBattle.Subscribe<&RoomStickGroup::OnBattle>(this);
    quest->questNext.Subscribe<&RoomStickGroup::OnNext>(this);
    subscribed_ = true;
  }
  // Hidden before the check for a running battle, since OnBattle may show it again straight away.
  if (engine::GameObject* shown = obj.Get()) shown->SetActive(false);
  // The map's first battle may have started before this group woke.
  if (quest && quest->InBattle()) OnBattle();
}

void RoomStickGroup::OnDestroy() {
  if (!subscribed_) return;
  if (AdModeManager* quest = AdModeManager::Instance()) {
    quest->questBattle.Unsubscribe<&RoomStickGroup::OnBattle>(this);
    quest->questNext.Unsubscribe<&RoomStickGroup::OnNext>(this);
  }
}

void RoomStickGroup::OnBattle() {
  const AdModeManager* quest = AdModeManager::Instance();
  const RoomBace* room = quest ? quest->nowRoom.Get() : nullptr;
  engine::GameObject* shown = obj.Get();
  if (!room || !shown) return;
  // An empty list accepts every room. With rooms {2, 5}, a battle in room 5 goes on to show the
  // spikes, while one in room 3 hides them and returns.
  if (!rooms.empty() && std::find(rooms.begin(), rooms.end(), room->index) == rooms.end()) {
    shown->SetActive(false);
    return;
  }
  trs->SetPosition(room->Trans().Position());
  shown->SetActive(true);
}

void RoomStickGroup::OnNext() {
  if (engine::GameObject* shown = obj.Get()) shown->SetActive(false);
  for (const engine::Ref<RoomStick>& stick : stickList) {
    // Spikes that never fired are reset too, so the whole group shares the same dead time.
    if (RoomStick* s = stick.Get()) s->Off();
  }
}

}  // namespace game
