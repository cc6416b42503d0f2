#pragma once
// BakuenMahotukai: the fire wizard. Its blows come from its own clips' events: a homing fire
// bolt (Attack), a large fire bolt (Attack1_2), a trail of eleven flame bursts that strikes
// each foe at most twice (Attack2_2), and explosions of radius 5 and 10 (Attack3, Attack3_2).
// Its skill records carry no operation: they only let the AI and the cooldowns choose the clip.
//
// The large bolt is a heavy shot: three times the size, it flies straight along the wizard's
// facing (no homing) at 7 units/s for 8 units, strikes the first foe for 30 attack damage and
// ends in a large burst. The explosions strike the units of the side the wizard fights; their
// look is a pooled effect, so a fight allocates nothing for them once warm.

#include <string>
#include <vector>

#include "platform/time/routine.h"
#include "units/unit_bace.h"

namespace engine {
class Collider;
class ComponentRegistry;
class FieldReader;
}  // namespace engine

namespace game {

class BakuenMahotukai final : public UnitBace {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr float kBoltAttack = 10.0f, kBoltSpeed = 10.0f, kBoltRange = 5.0f;
  static constexpr float kLargeBoltScale = 3.0f, kLargeBoltAttack = 30.0f;
  static constexpr float kLargeBoltSpeed = 7.0f, kLargeBoltRange = 8.0f;
  static constexpr int kTrailBursts = 11;
  static constexpr float kTrailStep = 0.3f, kTrailWait = 0.07f, kTrailRadius = 1.5f;
  static constexpr float kAhead = 5.0f;                   // a blast without a living target
  static constexpr const char* kExplosion = "explosion";  // the burst's template (pooled)

  BakuenMahotukai() { unitName = UnitName::BakuenMahotukai; }

  std::string bolt;  // the fire bolt's template (default: the catalogue's bullets.Fireball)
  std::vector<engine::ObjectHandle> DamageList2;  // struck once by the current trail
  std::vector<engine::ObjectHandle> DamageList3;  // struck twice
  bool AutoAttack = false;

  // Base, then the attack (bolts and the radius-5 blast by combo), skill (flame trail) and
  // ultimate (the large blast) records, with no operation.
  void InitSkill(SkillUnit& skillSet) override;

  // Clip events.
  void Attack();
  void Attack1_2();
  void Attack2_2();
  void Attack3();
  void Attack3_2();

  // Data: the unit's fields and "bolt" (a template).
  void Read(const engine::FieldReader& fields);

 private:
  engine::Routine Attack2_2_2();
  // A bolt from the pool at the left muzzle, facing as the wizard does, at `scale`.
  engine::Transform* PlaceBolt(float scale);
  // The explosion look, from the pool (it parks itself), at `scale`.
  void Explosion(const glm::vec3& at, float scale);
  // Every living foe's own volume within `radius` of `at`.
  void FoesNear(const glm::vec3& at, float radius);
  void Blast(float scale, float radius, float damage);
  UnitBace* LivingTarget() const;

  std::vector<engine::Collider*> near_;
  std::vector<UnitBace*> foes_;
};

// Registers BakuenMahotukai.
void RegisterBakuenMahotukaiKit(engine::ComponentRegistry& registry);

}  // namespace game
