/*
 * Flies a pooled projectile from set-up to parking. Init stores the cast's values and schedules
 * the flight step; after that, the range test in the step or a trigger contact ends the flight
 * through DestroyByPool. That call stops the stepping, places the end effect and schedules the
 * wipe that returns the copy to the pool. The hit list prevents double strikes and tells a miss
 * from a hit, so a miss must be reported before the end clears it.
 */
#include "delivery/bullet_base.h"

#include <algorithm>

#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "platform/data/field_reader.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kDefaultLoopTime = 0.03f;  // bulletLoopTime when no game manager is up
constexpr float kEndGrace = 0.1f;          // the ended projectile lingers before parking

float BulletLoopTime() {
  const GameManager* gm = GameManager::Instance();
  return gm ? gm->bulletLoopTime : kDefaultLoopTime;
}

bool IsAttackKind(DamageType t) {
  return t == DamageType::attack || t == DamageType::magicArrow;
}

}  // namespace

const engine::OperationTable& BulletBase::ClassOperations() {
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(),
      {engine::Operation::Of<&BulletBase::BulletRun>("BulletRun"),
       engine::Operation::Of<&BulletBase::DestroyWait>("DestroyWait")});
  return table;
}

void BulletBase::Awake() {
  trs = &Trans();
  executedList.reserve(kStruckRoom);
  for (std::string* name : {&i_Template, &o_Template, &h_Template})
    name->reserve(kTemplateNameRoom);
  GatherEmitters(Object(), colorParticleList, colorMainList);
}

void BulletBase::Read(const engine::FieldReader& fields) {
  fields.Read("defaultColor", defaultColor);
}

void BulletBase::Init(UnitBace* owner_, BulletType bulletType_, const SkillPara* skillPara_,
                      float attack_, float speed_, float destroyDis_, bool collisionDestroy_,
                      int /*lv*/, DamageType damageType_, UnitBace* target_,
                      float damageAttenuation_, float waitTime_, GroupDamageList groupDamageList_,
                      std::string_view i_Template_, std::string_view o_Template_,
                      bool o_TemplateStay_, std::string_view h_Template_,
                      engine::Callback<BulletBase*> destroyEffects_, const glm::vec4& color_) {
  if (!trs) trs = &Trans();
  owner = owner_;
  target = target_;
  if (skillPara_) {
    skillPara = *skillPara_;
    skillPara->bulletPos = nullptr;  // the muzzle is only valid during the cast's hit event
  } else {
    skillPara.reset();
  }
  bulletType = bulletType_;
  waitTime = waitTime_;
  collisionDestroy = collisionDestroy_;
  speed = speed_;
  destroyDis = destroyDis_;
  // Power() reads skillPara, so this must follow its assignment above. With a cast power of 1.5,
  // attack_ 20 is stored as 30; without a skillPara it stays 20.
  attack = Power() * attack_;
  damageType = damageType_;
  lv = owner_ ? owner_->bulletsLevel : 0;
  groupDamageList = std::move(groupDamageList_);
  damageAttenuation = damageAttenuation_;
  i_Template = i_Template_;
  o_Template = o_Template_;
  h_Template = h_Template_;
  o_TemplateStay = o_TemplateStay_;
  destroyEffects = destroyEffects_;

  if (!o_Template.empty() && o_TemplateStay) {
    // Aims at the ground point destroyDis ahead. From height 1 with a level heading and a range of
    // 10, the slanted path is about 10.05 long, so the range runs out almost at the ground. A
    // homing target overrides this aim at each step.
    glm::vec3 ground = trs->Position() + trs->Rotation() * glm::vec3(0.0f, 0.2f, destroyDis);
    ground.y = 0.0f;
    trs->LookAt(ground);
  }

  col = Object().GetComponent<engine::Collider>();
  beDead = false;
  dis = 0.0f;
  executedList.clear();

  GameManager* gm = GameManager::Instance();
  if (gm && owner_ && col) {
    if (owner_->friendsGroup == &GameManager::friendsList) {
      gm->friendsBulletsList.emplace_back(col.Get());
    } else if (owner_->friendsGroup == &GameManager::enemyList) {
      gm->enemyBulletsList.emplace_back(col.Get());
      speed *= 0.5f;  // enemy projectiles fly at half the given speed
    }
  }

  if (engine::Transform* start = TakeFromPool(i_Template, trs->Position(), trs->Rotation())) {
    if (!IsNoColor(color_)) {
      if (auto* eff = start->Object().GetComponent<EffectsBase>()) eff->SetColor(color_);
    }
  }

  const glm::vec4 wanted = IsNoColor(color_) ? defaultColor : color_;
  if (wanted != color) {
    color = wanted;
    SetStartColor(colorParticleList, color);
  }

  InvokeRepeating("BulletRun", waitTime, BulletLoopTime());
}

void BulletBase::BulletRun() {
  const float step = speed * BulletLoopTime();
  // dis counts the path flown, not the distance from the muzzle, so a curving homing shot uses up
  // its range sooner. The move comes before the test: at speed 10 and a loop time of 0.03 a step
  // is 0.3, and a range of 1 ends after the fourth step, at 1.2.
  dis += step;
  if (UnitBace* homing = target.Get()) trs->LookAt(homing->Trans().Position());
  trs->SetPosition(trs->Position() + trs->Forward() * step);
  if (destroyDis > 0.0f && dis >= destroyDis) {
    // Must come before DestroyByPool, which empties the list that StruckAny reads.
    ReportMiss(false);
    DestroyByPool(nullptr);
  }
}

// An attack-kind projectile that ends without having struck anything fires the owner's
// aftershock hook at its end point. The cast's once-hook then fires with the cast target: at
// the range only together with the aftershock, on scenery always.
void BulletBase::ReportMiss(bool onceHookAlways) {
  UnitBace* caster = owner.Get();
  const bool missed = IsAttackKind(damageType) && caster && !StruckAny();
  if (missed) caster->attackAfterShockEffects.Raise(trs);
  if ((missed || onceHookAlways) && skillPara && !skillPara->damageEffects.Empty()) {
    skillPara->damageEffects.Raise(target.Get(), trs);
  }
}

void BulletBase::OnTriggerEnter(engine::Collider& other) {
  // Contacts may still arrive during the grace after the end; beDead turns them away.
  if (beDead || !col || &other == col.Get()) return;
  if (IsProtected(other)) return;
  UnitBace* caster = owner.Get();
  if (caster && IsFoeOf(*caster, other)) {
    // A Line projectile strikes and flies on; the other kinds end here, and a Solo one strikes
    // within DestroyByPool.
    if (bulletType == BulletType::Line) {
      TakeEffects(other);
    } else {
      DestroyByPool(&other);
    }
    return;
  }
  if (caster && IsFriendlyTarget(*caster, other) && bulletType == BulletType::Line) {
    TakeEffects(other);
    return;
  }
  const bool prop = HasTag(other, kPropTag);
  if (!prop && !HasTag(other, kObstacleTag)) return;
  const bool enemyShot = caster && caster->friendsGroup == &GameManager::enemyList;
  // Enemy shots end on scenery whatever collisionDestroy says; a shot whose caster is gone follows
  // the flag.
  if (!enemyShot && !collisionDestroy) return;
  ReportMiss(true);
  if (prop) StrikeProp(other, 1, trs);
  DestroyByPool(nullptr);
}

void BulletBase::TakeEffects(engine::Collider& unitCol) {
  if (executedList.Holds(&unitCol)) return;
  executedList.emplace_back(&unitCol);
  UnitBace* unit = UnitOf(unitCol);

  float amount = attack;
  DamageType type = damageType;
  // The volley shares one list of struck units: with attack 30 and an attenuation of 0.4, the
  // first projectile to reach a unit deals 30 and later ones 12 each, with type no. An attenuation
  // of 0 leaves later ones no damage and no damageEffects hook, only the hit effect.
  if (groupDamageList && unit) {
    UnitList& struck = *groupDamageList;
    if (struck.Holds(unit)) {
      amount = damageAttenuation > 0.0f ? damageAttenuation * attack : 0.0f;
      type = DamageType::no;
    } else {
      struck.emplace_back(unit);
    }
  }
  if (unit && amount > 0.0f) {
    unit->TakeDamage(amount, owner.Get(), type, {DamageVia::bullet, amount});
    if (skillPara && !skillPara->damageEffects.Empty()) {
      skillPara->damageEffects.Raise(unit, trs);
    }
  }
  if (!h_Template.empty()) {
    TakeFromPool(h_Template, engine::Physics::ClosestPoint(unitCol, trs->Position()),
                 trs->Rotation());
  }
}

void BulletBase::DestroyByPool(engine::Collider* tar) {
  if (beDead) return;
  beDead = true;
  // Stops the flight steps. It must precede the Invoke of DestroyWait below, which it would
  // otherwise cancel too.
  CancelInvoke();

  if (engine::Transform* end = TakeFromPool(o_Template, trs->Position(), trs->Rotation())) {
    if (o_TemplateStay && tar) end->SetParent(&tar->Trans(), true);
    if (auto* eff = end->Object().GetComponent<EffectsBase>()) {
      // The effect does the area's damage, the projectile itself none. The -1 keeps the effect's
      // own duration. With power 2 and attack_ 10, attack is 20 here and the effect strikes for
      // 40.
      if (bulletType == BulletType::Aoe) {
        // The area effect multiplies by the cast power again.
        eff->Init(owner.Get(), skillPara ? &*skillPara : nullptr, -1.0f, {}, {}, {}, 0.0f, nullptr,
                  attack, damageType, {}, 0.0f, BuffType::minus, 0.0f, 0.0f, 0.0f, DamageRange::no,
                  0.0f, 0.0f, 0.0f, {}, color);
      } else if (!IsNoColor(color)) {
        eff->SetColor(color);
      }
    }
  }

  if (tar && !HasTag(*tar, kObstacleTag) && bulletType == BulletType::Solo) TakeEffects(*tar);
  if (destroyEffects) destroyEffects(this);

  executedList.clear();
  Unregister();
  Invoke("DestroyWait", kEndGrace);
}

void BulletBase::Unregister() {
  // Sweeps both sides' lists by address, so a second call from OnDestroy finds nothing and changes
  // nothing.
  if (GameManager* gm = GameManager::Instance()) {
    gm->friendsBulletsList.Forget(col.Raw());
    gm->enemyBulletsList.Forget(col.Raw());
  }
}

// beDead stays true, so the parked copy ignores contacts until the next Init.
void BulletBase::DestroyWait() {
  destroyEffects = {};
  skillPara.reset();
  attack = 0.0f;
  damageType = DamageType::no;
  speed = destroyDis = waitTime = damageAttenuation = 0.0f;
  collisionDestroy = false;
  lv = 0;
  bulletType = BulletType::Solo;
  groupDamageList.reset();
  i_Template.clear();
  o_Template.clear();
  owner = nullptr;
  target = nullptr;
  ParkInPool(*trs);
}

void BulletBase::OnDestroy() {
  executedList.clear();
  CancelInvoke();
  Unregister();
}

}  // namespace game
