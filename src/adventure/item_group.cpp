/*
 * Applies spike damage and warps to units, with the parent ItemGroup's executedList as the shared
 * lock. A piece that touches a volume first looks for it on that list, then resolves its unit,
 * lists the volume and acts. ReDamageList, started on the group, takes the volume off again after
 * the wait. Pieces whose parent has no ItemGroup do nothing.
 */
#include "adventure/item_group.h"

#include "adventure/hazard_support.h"
#include "control/player_manager.h"
#include "core/quest_state.h"
#include "platform/data/field_reader.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {

void ItemGroup::Read(const engine::FieldReader& fields) {
  fields.Read("damage", damage);
  if (damage < 0) fields.Fail("damage", "must not be negative");
}

void SticksItemCtrl::Awake() {
  engine::Transform* parent = Trans().Parent();
  itemGroup = parent ? parent->Object().GetComponent<ItemGroup>() : nullptr;
}

engine::Routine SticksItemCtrl::ReDamageList(engine::Ref<ItemGroup> group,
                                             engine::Ref<engine::Collider> volume, float seconds) {
  co_await engine::WaitSeconds{seconds};
  // The group is resolved only after the wait, since it may be gone by then.
  if (ItemGroup* g = group.Get()) g->executedList.Remove(volume);
}

void SticksItemCtrl::TakeDamage(engine::Collider& volume) {
  ItemGroup* group = itemGroup.Get();
  if (!group || group->executedList.Holds(&volume)) return;
  UnitBace* unit = RoomUnitOf(volume);
  if (!unit) return;
  // Listed before the damage, so a contact raised while the hit is handled already finds the
  // volume locked.
  group->executedList.emplace_back(&volume);
  HurtUnit("spikeField", *unit, static_cast<float>(group->damage), DamageType::no);
  group->StartRoutine(ReDamageList(itemGroup, engine::Ref<engine::Collider>(&volume), kRepeat));
}

void WarpPointBase::Awake() {
  trs = &Trans();
  engine::Transform* parent = trs->Parent();
  itemGroup = parent ? parent->Object().GetComponent<ItemGroup>() : nullptr;
  id = static_cast<int>(trs->SiblingIndex());
  // A first count only; Warp reads both numbers again before using them.
  count = parent ? static_cast<int>(parent->Children().size()) : 1;
}

void WarpPointBase::OnTriggerEnter(engine::Collider& other) {
  ItemGroup* group = itemGroup.Get();
  if (!group || group->executedList.Holds(&other)) return;
  UnitBace* unit = RoomUnitOf(other);
  if (!unit) return;
  const PlayerManager* players = PlayerManager::Instance();
  if (players && players->Hero() == unit) {
    // The hero walking between rooms under the AI is not thrown about; steered it is passed.
    const QuestState* quest = QuestState::Current();
    const bool inBattle = quest && quest->InBattle();
    // Applies only when auto battle is on, no player movement is active and no battle runs;
    // without a quest state the hero counts as out of battle.
    if (players->battleAuto && players->isPlayerMove <= 0.0f && !inBattle) return;
  }
  Warp(other);
}

void WarpPointBase::Warp(engine::Collider& volume) {
  ItemGroup* group = itemGroup.Get();
  UnitBace* unit = RoomUnitOf(volume);
  engine::Transform* parent = trs->Parent();
  if (!group || !unit || !parent) return;
  // The pads of the group as they stand now (a pad added later joins the round).
  id = static_cast<int>(trs->SiblingIndex());
  count = static_cast<int>(parent->Children().size());
  // The lock must stand before the move, or the arrival pad's trigger could pass the unit straight
  // on.
  group->executedList.emplace_back(&volume);
  // With three pads, id 0 goes to 1 and id 2 wraps to 0; a lone pad leads to itself.
  const int next = id + 1 < count ? id + 1 : 0;
  engine::Transform* to = parent->Children()[static_cast<size_t>(next)];
  unit->Trans().SetPosition(to->Position());
  if (const GameConf* conf = ItemConf()) PlayItemSound(conf->sounds.ButtonClick);
  LogWarp(*unit, id, next);
  const PlayerManager* players = PlayerManager::Instance();
  // Decides how long the volume stays locked for all pads of the group, not just this one.
  const float wait = players && players->Hero() == unit ? kHeroWait : kOtherWait;
  group->StartRoutine(
      SticksItemCtrl::ReDamageList(itemGroup, engine::Ref<engine::Collider>(&volume), wait));
}

}  // namespace game
