/*
 * Ties a slowing mark to the bearer's attack and magic hooks. BuffAdd subscribes the two reactions
 * and sums the slows that took effect; each reaction first asks Marker whether the hit came from
 * the unit that set the mark. BuffRemove unhooks both and gives the summed slows back.
 */
#include "buffs/buff_baku.h"

#include "platform/data/field_reader.h"
#include "units/unit_bace.h"

namespace game {
namespace {
constexpr float kAttackBonusBase = 3.0f, kAttackBonusPerMagic = 0.2f;
constexpr float kDetonationBase = 6.0f, kDetonationPerMagic = 0.5f;
}  // namespace

void BuffBaku::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  fields.Read("attackSpeed", attackSpeed);
  fields.Read("speed", speed);
}

void BuffBaku::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // When Init adds a level it raises buffLv first, so the first stack sees 1 here and the second
  // sees 2 and adds no further hooks.
  if (buffLv == 1) {
    bearer->beAttackEffects.Subscribe<&BuffBaku::BuffRun>(this);
    bearer->beSkillEffects.Subscribe<&BuffBaku::BuffRunSkill>(this);
  }
  // Sum the returned change, not the requested one: at speed 0.5 with a floor of 0.2, a stack of
  // -0.5 takes only 0.3.
  attackSpeedAll += SetAttackSpeedByMin(attackSpeed);
  speedAll += SetMoveSpeedByMin(speed);
}

void BuffBaku::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->beAttackEffects.Unsubscribe<&BuffBaku::BuffRun>(this);
    bearer->beSkillEffects.Unsubscribe<&BuffBaku::BuffRunSkill>(this);
    bearer->SetAttackSpeed(bearer->AttackSpeed() - attackSpeedAll);
    bearer->SetMoveSpeed(bearer->MoveSpeed() - speedAll);
  }
  attackSpeedAll = 0.0f;
  speedAll = 0.0f;
}

UnitBace* BuffBaku::Marker() const {
  UnitBace* bearer = my.Get();
  BuffBase* mark = bearer ? bearer->CheckBuffToGet(kMapName) : nullptr;
  return mark ? mark->owner.Get() : nullptr;
}

void BuffBaku::BuffRun(UnitBace* attacker) {
  UnitBace* bearer = my.Get();
  if (!bearer || !attacker || attacker != Marker()) return;
  // With magic 10 this is 3 + 10 x 0.2 = 5.
  bearer->TakeDamage(kAttackBonusBase + static_cast<float>(attacker->magic) * kAttackBonusPerMagic,
                     attacker, DamageType::no);
}

void BuffBaku::BuffRunSkill(UnitBace* attacker) {
  UnitBace* bearer = my.Get();
  if (!bearer || !attacker || attacker != Marker()) return;
  // End the mark first: its hooks go with it, so the detonation cannot set it off again.
  DestroyByPool();
  bearer->TakeDamage(kDetonationBase + static_cast<float>(attacker->magic) * kDetonationPerMagic,
                     attacker, DamageType::magic);
}

}  // namespace game
