#pragma once
// The skeleton poison mage's gas.
//
// BuffSkeletonPoisonMagePassive lives on the mage from the passive's binding to its unbinding;
// every tick (the passive's cooldown, 8 s) it plants one stack of gas on the weakest unit near
// the mage: the player's side within 6 units, the hostile side within 2, the mage itself when
// nobody is weaker.
//
// BuffSkeletonPoisonMagePassivePoison is the gas on its carrier: up to 5 stacks, gone 10 s
// after the last one was added. Every 2 s it deals its stack count as poison damage to a
// carrier of the other side than its owner, or heals one of the owner's side by as much. Its
// trigger volume (the template's) spreads it: each unit of either side that comes into contact
// gains a stack of the same owner's gas, at most once per 2 s window. A carrier hostile to the
// owner shakes the gas off by casting any skill.

#include <vector>

#include "buffs/buff_base.h"
#include "core/registry.h"
#include "platform/scene/handle.h"

namespace engine {
class Collider;
}

namespace game {

// Adds one stack of `owner`'s gas to `target` (type is the label, plus or minus), renewing
// its 10 s. Gas that an owner of another side planted starts over at one stack.
void PlantPoisonGas(UnitBace& target, UnitBace& owner, BuffType type);

class BuffSkeletonPoisonMagePassive : public BuffBase {
 protected:
  void BuffLoop() override;
};

class BuffSkeletonPoisonMagePassivePoison : public BuffBase {
 public:
  BuffSkeletonPoisonMagePassivePoison() { executedList.reserve(16); }
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  float damage = 0.0f;                      // the amount of the last tick (the stack count)
  Registry<engine::Collider> executedList;  // caught the gas in this window

  // The carrier's skill hook: a carrier hostile to the owner loses the gas (on the next call
  // round, not inside the cast).
  void SkillUse(UnitBace* target, Skill& skill, SkillPara& skillPara);
  // Ends the carrier's gas.
  void DestroyBuff();
  // One stack of this gas's owner's gas on `target`.
  void AddBuff(UnitBace* target, BuffType tempBuffType);
  // Opens a new contact window.
  void RefreshCollider();

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void BuffFirstAdd() override;
  void BuffLoop() override;
  void BuffRemove() override;
};

}  // namespace game
