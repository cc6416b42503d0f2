#pragma once
// BulletBase: the flying part of a skill (an arrow, a fireball, a slash wave). A skill takes a
// projectile from the pool, places it at the caster's muzzle and calls Init; the projectile then
// steps itself every bulletLoopTime, strikes by its kind (Solo, Aoe, Line), ends at its range,
// on a foe or on scenery, and parks itself 0.1 s after it ends. It is registered in its side's
// projectile registry while it flies.
//
// Life: parked -> Init (registered, waiting waitTime) -> flying -> DestroyByPool (end effect,
// unregistered, grace without moving or striking) -> DestroyWait -> parked.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/damage_kinds.h"
#include "delivery/delivery_rules.h"
#include "platform/scene/component.h"
#include "platform/scene/hook.h"
#include "units/skill.h"

namespace engine {
class Collider;
class FieldReader;
}  // namespace engine

namespace game {

class UnitBace;

// The units struck so far by the projectiles of one volley; shared by them.
using GroupDamageList = std::shared_ptr<UnitList>;

class BulletBase : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  engine::Ref<UnitBace> owner;
  engine::Ref<UnitBace> target;  // homed on; none flies straight
  KeptSkillPara skillPara;       // none counts as power 1 without a once-hook
  float attack = 0.0f;           // per hit, cast power included
  DamageType damageType = DamageType::no;
  float speed = 0.0f;             // world units per second
  float destroyDis = 0.0f;        // range; <= 0 flies until something ends it
  bool collisionDestroy = false;  // a friendly projectile ends on scenery
  float waitTime = 0.0f;          // seconds before the first step
  int lv = 0;                     // the owner's bulletsLevel
  BulletType bulletType = BulletType::Solo;
  float damageAttenuation = 0.0f;  // factor for a unit the volley already struck
  GroupDamageList groupDamageList;
  std::string i_Template, o_Template, h_Template;
  bool o_TemplateStay = false;  // dives to the ground at its range; end effect clings to tar
  float dis = 0.0f;             // distance flown
  ColliderList executedList;    // volumes this projectile struck
  engine::OwnRef<engine::Collider> col;
  bool beDead = false;
  engine::Transform* trs = nullptr;
  engine::Callback<BulletBase*> destroyEffects;  // called once when it ends
  EmitterList colorParticleList;
  std::vector<glm::vec4> colorMainList;
  glm::vec4 defaultColor{kNoColor};  // the template's own colour
  glm::vec4 color{kNoColor};

  // Sets the projectile off; arguments in this order. `attack` is multiplied by the cast power,
  // `lv` is ignored (the level is the owner's), an all-zero colour keeps the template's.
  void Init(UnitBace* owner, BulletType bulletType, const SkillPara* skillPara, float attack,
            float speed, float destroyDis, bool collisionDestroy, int lv, DamageType damageType,
            UnitBace* target, float damageAttenuation, float waitTime,
            GroupDamageList groupDamageList, std::string_view i_Template,
            std::string_view o_Template, bool o_TemplateStay, std::string_view h_Template,
            engine::Callback<BulletBase*> destroyEffects, const glm::vec4& color);
  // Ends the projectile having struck `tar` (none: nothing). Only the first call counts.
  void DestroyByPool(engine::Collider* tar);
  // One flight step.
  void BulletRun();
  // Parks the projectile after its grace.
  void DestroyWait();

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Data: "defaultColor" [r,g,b(,a)].
  void Read(const engine::FieldReader& fields);

 private:
  void TakeEffects(engine::Collider& unitCol);
  bool StruckAny() const { return !executedList.empty(); }
  void ReportMiss(bool onceHookAlways);
  void Unregister();
  float Power() const { return skillPara ? skillPara->power : 1.0f; }
};

}  // namespace game
