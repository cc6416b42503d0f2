#pragma once
// SkillMoveBase: the unit's dash mover (charges, blinks, leaps, knock-backs). Idle until Init;
// while a dash lasts it moves its unit directly every physics step, strikes each foe it touches
// once, stops at obstacles unless it may pass through, and carries an effect along. Every unit
// gets one at its first set-up; while `start` is set the unit's skills count as unusable.
//
// Idle -> Init (dashing) -> ExitMove (by distance, obstacle, or the unit's return) -> idle.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/damage_kinds.h"
#include "core/registry.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "units/unit_parts.h"

namespace engine {
class Collider;
}

namespace game {

class UnitBace;

class SkillMoveBase : public UnitMover {
 public:
  engine::OwnRef<UnitBace> my;  // the unit on this object
  float stopDis = 0.0f;         // distance to cover
  float speed = 0.0f;           // world units per second; 0 does not move
  glm::vec3 angle{0.0f};        // world direction of travel (the caller's; usually unit length)
  std::string moveAnimName;
  bool canThrough = false;  // passes through obstacles
  float attack = 0.0f;      // contact damage per foe, once per dash; 0 none
  DamageType damageType = DamageType::no;
  Registry<engine::Collider> executedList;  // struck this dash
  std::string i_Template;                   // kept, never shown
  std::string s_Template, o_Template, h_Template;
  engine::ObjectHandle s_trs;  // the carried effect
  float dis = 0.0f;            // covered so far; 0 after every ExitMove

  // Starts a dash; arguments in this order. A dash started during another keeps counting from
  // the distance already covered. `attack` is not scaled by any cast power.
  void Init(const glm::vec3& angle, float stopDis, float speed, std::string_view moveAnimName,
            bool isBool, bool canThrough, float attack, DamageType damageType,
            std::string_view i_Template, std::string_view s_Template, std::string_view o_Template,
            std::string_view h_Template);
  // Ends the dash now (also when the unit goes back to the pool). (Whether a dash is in progress,
  // `start`, is a field of UnitMover.)
  void ExitMove() override;

  void Awake() override;
  void OnDisable() override { dashing_ = {}; }  // routines stop with the object
  void PrepareDash() override;
  // Contact is judged on every step it lasts, the first included.
  void OnTriggerEnter(engine::Collider& other) override { Touch(other); }
  void OnTriggerStay(engine::Collider& other) override { Touch(other); }

 private:
  // One physics step of the dash: advance, move, end at the distance.
  void Step(float dt);
  // Strikes a foe once per dash; an obstacle ends a dash that may not pass through.
  void Touch(engine::Collider& other);
  engine::Routine Dashing();

  engine::RoutineHandle dashing_;
};

}  // namespace game
