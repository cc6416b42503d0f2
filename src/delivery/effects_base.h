#pragma once
// EffectsBase: a placed effect with a trigger volume (a slash arc, an explosion, a poison cloud,
// an aura, a pickup's splash, or a purely visual spark). While able it strikes every foe (and
// breakable prop) touching its volume that passes its shape test, dealing damage and optionally
// applying a buff; it can strike again every loopTime, reports a miss when it is disabled
// without having struck, places an end effect and parks itself.
//
// Life: parked -> taken (Able) -> Init -> waiting (waitTime, inactive) -> able -> disabled
// (disAbleTime) -> DestroyByPool (destroyTime) -> parked.

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/buff_kinds.h"
#include "core/enums/damage_kinds.h"
#include "delivery/delivery_rules.h"
#include "platform/scene/component.h"
#include "units/skill.h"

namespace engine {
class Collider;
class FieldReader;
}  // namespace engine

namespace game {

class UnitBace;

// Damage per struck unit computed by the caster's kit instead of the flat attack.
using DamageUpdate = std::function<float(UnitBace* owner, UnitBace* unit)>;

class EffectsBase : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  engine::Ref<UnitBace> owner;   // none: visual only, strikes nothing
  engine::Ref<UnitBace> target;  // struck once at set-up; contacts are then ignored
  KeptSkillPara skillPara;
  float attack = 0.0f;  // per hit, cast power included
  DamageType damageType = DamageType::no;
  std::string buffAdd;  // buff template applied to every unit struck; empty for none
  float buffTime = 0.0f, buffValue = 0.0f;
  BuffType buffType = BuffType::minus;
  DamageRange range = DamageRange::no;
  float rangeInnerRadius = 0.0f;  // cone: units nearer the centre are spared
  float rangeHeight = 0.0f;       // cylinder and cone: top of the test above the centre
  engine::OwnRef<engine::Collider> col;
  float loopTime = 0.0f;  // re-strike period; 0 strikes once
  std::string h_Template, o_Template;
  std::string clip;  // played when it becomes able
  float waitTime = 0.0f;
  ColliderList executedList;      // struck since the refresh
  ColliderList onceExecutedList;  // props, once per life
  EmitterList colorParticleList;
  std::vector<glm::vec4> colorMainList;
  glm::vec4 defaultColor{kNoColor};  // start colour of the first emitter
  glm::vec4 color{kNoColor};
  float destroyTime = 1.0f;  // lifetime in seconds (template)
  float disAbleTime = 0.0f;  // stops striking; half the lifetime when the template leaves 0
  float ableTime = 0.0f;     // delay from activation to able (template)
  bool isAble = false;
  engine::Transform* trs = nullptr;
  engine::GameObject* obj = nullptr;
  bool isHit = false;
  DamageUpdate upDataDamege;

  // Sets the effect up; arguments in this order. destroyTime -1 keeps the template's timing,
  // attack 0 keeps attack and type, an all-zero colour keeps the template's colour; startSize
  // and startLifetime are ignored.
  void Init(UnitBace* owner, const SkillPara* skillPara, float destroyTime,
            std::string_view h_Template, std::string_view o_Template, std::string_view clip,
            float waitTime, UnitBace* target, float attack, DamageType damageType,
            std::string_view buffAdd, float buffTime, BuffType buffType, float buffValue,
            float startSize, float startLifetime, DamageRange range, float loopTime,
            float rangeInnerRadius, float rangeHeight, DamageUpdate upDataDamege,
            const glm::vec4& color);
  // Init with nothing but a colour: a visual effect tinted by its caster's faction.
  void SetColor(const glm::vec4& color);
  // attack = cast power x value, unless the value is 0.
  void SetAttackDamage(float value);
  // Clears its settings and struck lists.
  void ReSet();

  void Able();
  virtual void On();
  void DisAble();
  void WaitToStart();
  // Forgets the struck units and switches the volume off and on, so every volume inside
  // reports entering again.
  virtual void RefreshCollider();
  virtual void DestroyByPool();

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Data: "destroyTime", "disAbleTime", "ableTime" (seconds, >= 0).
  void Read(const engine::FieldReader& fields);

 protected:
  // Clears what DestroyByPool and ReSet forget; the lists included.
  void ClearSettings();
  // Deactivates and parks.
  void Park();
  float Power() const { return skillPara ? skillPara->power : 1.0f; }

 private:
  bool PassesShape(const engine::Collider& other) const;
  void TakeEffects(engine::Collider& other);
  void ApplyBuff(UnitBace& unit);
};

}  // namespace game
