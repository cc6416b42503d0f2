#pragma once
// KingdomCrossbowman: a soldier of the family whose bolts keep their template's colour on both
// sides, unlike the faction-tinted arrows of the shared library.

#include "kits/family_unit.h"

namespace game {

class KingdomCrossbowman final : public FamilyUnit {
 public:
  KingdomCrossbowman() : FamilyUnit(UnitName::KingdomCrossbowman) {}

  // The plain arrow: weapon sound, then bullets.ArrowCommon from the cast's muzzle with the
  // caster's rotation: a single-target bolt of `attack` at speed 20 over skill.spellDistance that
  // ends on scenery, blue hit spark, no start or end effect, no tint.
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara) override;
};

}  // namespace game
