/*
 * Answers each death on the bearer's side with a heal for the bearer and a burning field at the
 * place of the fall. BuffFirstAdd subscribes BuffRun to friendsDieEffects and BuffRemove takes it
 * off, so the two must stay a pair. The class adds no state of its own: BuffRun works from the
 * bearer and the dead unit it is handed.
 */
#include "kits/skeleton_fire_king_passive.h"

#include "core/game_manager.h"
#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kHeal = 30.0f;
constexpr float kFieldTime = 10.0f;
constexpr float kFieldDamage = 10.0f;
// One strike per 0.5 s over 10 s makes about 20 strikes of 10 on a foe that stays inside
// throughout.
constexpr float kFieldLoop = 0.5f;

}  // namespace

void BuffSkeletonFireKingPassive::BuffFirstAdd() {
  BuffBase::BuffFirstAdd();
  if (UnitBace* bearer = my.Get()) {
    bearer->friendsDieEffects.Subscribe<&BuffSkeletonFireKingPassive::BuffRun>(this);
  }
}

void BuffSkeletonFireKingPassive::BuffRemove() {
  BuffBase::BuffRemove();
  if (UnitBace* bearer = my.Get()) {
    bearer->friendsDieEffects.Unsubscribe<&BuffSkeletonFireKingPassive::BuffRun>(this);
  }
}

void BuffSkeletonFireKingPassive::BuffRun(UnitBace* dead) {
  UnitBace* bearer = my.Get();
  const GameManager* gm = GameManager::Instance();
  if (!bearer || !dead || !gm) return;
  // A dead bearer (its own death) takes no heal: TakeDamage ignores units without hit points.
  bearer->TakeDamage(kHeal, bearer, DamageType::heal);
  const engine::Transform& fell = dead->Trans();
  engine::Transform* node =
      TakeFromPool(gm->GameConf.effects.FireFieldRed, fell.Position(), fell.Rotation());
  if (auto* field = node ? node->Object().GetComponent<EffectsBase>() : nullptr) {
    // The field is armed in the bearer's name, not the dead unit's, and without a SkillPara.
    field->Init(bearer, nullptr, kFieldTime, {}, {}, {}, 0.0f, nullptr, kFieldDamage,
                DamageType::no, {}, 0.0f, BuffType::minus, 0.0f, 0.0f, 0.0f,
                DamageRange::hemisphere, kFieldLoop, 0.0f, 0.0f, {}, kNoColor);
  }
}

}  // namespace game
