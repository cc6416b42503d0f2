#pragma once
// BuffGhostAcidClawPassive: the ghost's claw charge. It lives on its bearer from the passive's
// binding to its unbinding and ticks once a second.
//
// Idle, the claws charge after skill.coolTime (10) seconds of ticks, or at once by a blink
// (BuffRun). Charged, the three glows show and every attack hit event throws 2 x level extra
// waves in a fan (15 degrees apart on each side of the facing); the timers stand still until
// the first such attack. Active, the charge lasts buffTime (5) seconds, then drops to idle.
// A blink also gives a boost of buffTime seconds, counted only while active: a blink while
// charged raises the level to 2, and the boost running out lowers it to 1 (or ends a level-1
// charge).

#include <vector>

#include "buffs/buff_base.h"
#include "delivery/bullet_base.h"
#include "platform/scene/handle.h"

namespace game {

class BuffGhostAcidClawPassive final : public BuffBase {
 public:
  BuffGhostAcidClawPassive();
  static constexpr float buffTime = 5.0f;  // the boost and the active window, in seconds

  engine::ObjectHandle point1, point2, point3;  // the claw glows, shown while charged
  float runTime = 0.0f;                         // seconds counted by the tick
  float upTime = 0.0f;                          // seconds left of the blink's boost
  bool attacked = false;                        // an attack was made since the charge
  bool isRun = false;                           // the claws are charged

  // The blink's boost (the unit argument is unused).
  void BuffRun(UnitBace* target) override;
  // Charges the claws, or raises a charge to level 2.
  void BuffAddStart();
  // Lowers a level-2 charge to 1, or ends a level-1 charge.
  void BuffAddWait();
  // Shows the glows while charged, hides them otherwise.
  void SetParticles();
  // The bearer's attack hit event while charged: the fan of extra waves.
  void OnAttack(UnitBace* target, Skill& skill, SkillPara& skillPara);

  // Data: "point1", "point2", "point3", paths of the glow nodes below the buff object.
  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
  void BuffLoop() override;

 private:
  // An empty struck list for a new fan. Lists still held by flying waves are left to them;
  // one whose waves have all parked is emptied and handed out again, so warm fans allocate
  // nothing.
  GroupDamageList FreshFanList();

  std::vector<GroupDamageList> fanLists_;
};

}  // namespace game
