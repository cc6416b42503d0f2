#pragma once
// The look-ups the rune buffs share: a pooled effect placed and started with only the settings a
// rune gives (the rest zero or none), and a unit of a kind taken from the pool.

#include <glm/glm.hpp>
#include <string_view>

#include "core/enums/buff_kinds.h"
#include "core/enums/damage_kinds.h"
#include "core/enums/unit_name.h"
#include "delivery/effects_base.h"

namespace game {

class UnitBace;

// The settings of an area effect a rune starts; everything not named here is zero or none.
struct RuneArea {
  UnitBace* owner = nullptr;
  const SkillPara* skillPara = nullptr;
  float destroyTime = -1.0f;  // -1 keeps the template's timing
  std::string_view clip;
  float attack = 0.0f;
  DamageType damageType = DamageType::no;
  std::string_view buffAdd;
  float buffTime = 0.0f;
  BuffType buffType = BuffType::minus;
  DamageRange range = DamageRange::no;
  float loopTime = 0.0f;
  float rangeInnerRadius = 0.0f;
  float rangeHeight = 0.0f;
  DamageUpdate damage;
};

// Starts `effect` with `area`.
void StartArea(EffectsBase& effect, const RuneArea& area);
// Takes the effect template from the pool at `position` (rotation `rotation`) and starts it;
// the effect, or nullptr when the template is none or no effect.
EffectsBase* PlaceArea(std::string_view templateName, const glm::vec3& position,
                       const glm::quat& rotation, const RuneArea& area);
// A one-off visual (spawn circle, restore sparks) placed at `position`.
void PlaceVisual(std::string_view templateName, const glm::vec3& position,
                 const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
// A unit of `kind` from the pool (the player manager's template of that kind), set up for a
// life; nullptr when the kind has no template.
UnitBace* TakeUnitOfKind(UnitName kind);

// (x, 0, z) of a point.
inline glm::vec3 OnGround(const glm::vec3& p) {
  return {p.x, 0.0f, p.z};
}

}  // namespace game
