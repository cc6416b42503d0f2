#include "delivery/skill_move_base.h"

#include <algorithm>

#include "core/pool_manager.h"
#include "delivery/delivery_rules.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {

void SkillMoveBase::Awake() {
  my = Object().GetComponent<UnitBace>();
  executedList.reserve(kStruckRoom);
  for (std::string* name : {&moveAnimName, &i_Template, &s_Template, &o_Template, &h_Template}) {
    name->reserve(kTemplateNameRoom);
  }
}

void SkillMoveBase::Init(const glm::vec3& angle_, float stopDis_, float speed_,
                         std::string_view moveAnimName_, bool isBool, bool canThrough_,
                         float attack_, DamageType damageType_, std::string_view i_Template_,
                         std::string_view s_Template_, std::string_view o_Template_,
                         std::string_view h_Template_) {
  start = true;
  stopDis = stopDis_;
  speed = speed_;
  angle = angle_;
  moveAnimName = moveAnimName_;
  UnitBace* unit = my.Get();
  if (unit && !moveAnimName.empty() && !(unit->anim && unit->anim->GetBool("die"))) {
    unit->PlayAnime(moveAnimName, isBool, isBool);
  }
  i_Template = i_Template_;
  s_Template = s_Template_;
  o_Template = o_Template_;
  h_Template = h_Template_;
  damageType = damageType_;
  attack = attack_;
  canThrough = canThrough_;
  if (!s_Template.empty() && !s_trs) {
    if (engine::Transform* carried =
            TakeFromPool(s_Template, Trans().Position(), Trans().Rotation())) {
      carried->SetParent(&Trans(), true);
      s_trs = carried->Object().Handle();
    }
  }
  if (!dashing_) dashing_ = StartRoutine(Dashing());
}

void SkillMoveBase::PrepareDash() {
  if (dashing_) return;
  // The routine waits for its first step while `start` is set, so it holds its frame alongside
  // those of every unit prepared with this one; parking stops it and the frames go back to the
  // frame pool for the dashes in play. Unset again at once: no dash is in progress.
  start = true;
  dashing_ = StartRoutine(Dashing());
  start = false;
}

engine::Routine SkillMoveBase::Dashing() {
  while (start) {
    co_await engine::NextPhysicsStep{};
    if (!start) break;
    Step(Object().GetWorld().Time().FixedDeltaTime());
  }
  dashing_ = {};
}

void SkillMoveBase::Step(float dt) {
  dis += speed * dt;
  if (speed > 0.0f) Trans().SetPosition(Trans().Position() + angle * speed * dt);
  // Summed float steps fall a hair short of an exact multiple: that counts as arrived.
  constexpr float kArrived = 1e-4f;
  if (dis >= stopDis - kArrived) ExitMove();
}

void SkillMoveBase::Touch(engine::Collider& other) {
  UnitBace* unit = my.Get();
  if (!unit) return;
  if (attack > 0.0f && IsFoeOf(*unit, other) && !executedList.Holds(&other)) {
    executedList.emplace_back(&other);
    if (UnitBace* foe = UnitOf(other)) {
      foe->TakeDamage(attack, unit, damageType, {DamageVia::dash, attack});
    }
    if (!h_Template.empty()) {
      TakeFromPool(h_Template, engine::Physics::ClosestPoint(other, Trans().Position()),
                   Trans().Rotation());
    }
  }
  if (start && !canThrough && HasTag(other, kObstacleTag)) ExitMove();
}

void SkillMoveBase::ExitMove() {
  start = false;
  dis = stopDis = speed = attack = 0.0f;
  damageType = DamageType::no;
  canThrough = false;
  executedList.clear();
  if (engine::GameObject* carried = s_trs.Get()) ParkInPool(carried->Trans());
  TakeFromPool(o_Template, Trans().Position(), Trans().Rotation());
  i_Template.clear();
  s_Template.clear();
  o_Template.clear();
  h_Template.clear();
  s_trs = {};
}

}  // namespace game
