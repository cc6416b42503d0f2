#pragma once
// BuffRuneDoubleMagic: the double-magic gauge. Attacks charge it (`value` pips each, up to 4;
// skill casts charge it too while it is not full); the first skill cast on a full gauge is
// repeated DoubleSkillWaitTime (plus one frame) later with a copy of its cast parameters marked
// isDouble, and the gauge starts again from 0.

#include "buffs/buff_base.h"
#include "platform/time/routine.h"

namespace engine {
class FieldReader;
}

namespace game {

class BuffRuneDoubleMagic final : public BuffBase {
 public:
  static constexpr int kFull = 4;
  // The gauge pips, shown in this order as it fills.
  engine::ObjectHandle circleTrs, circle, circle1, circle2, circle3;
  int chargeTimes = 0;  // 0 to 4

  void Plus(UnitBace* target, Skill& skill, SkillPara& skillPara);
  void OnSkill(UnitBace* target, Skill& skill, SkillPara& skillPara);
  void ResetGauge();
  void ChargeOnce();

  // Data: "circleTrs", "circle", "circle1", "circle2", "circle3" (node paths).
  void Read(const engine::FieldReader& fields);

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;

 private:
  void Charge();
  engine::Routine DoubleSkill(engine::Ref<UnitBace> target, SkillRef skill, SkillPara copy,
                              engine::ObjectHandle muzzle);
};

}  // namespace game
