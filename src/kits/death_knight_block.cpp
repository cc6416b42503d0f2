#include "kits/death_knight_block.h"

#include "kits/common_skills_manager.h"

namespace game {

// The strike is the library's plain melee strike step for step; it stays an operation of the
// kind so that the kind can diverge without touching the shared library.
void DeathKnightBlock::MyAttack(UnitBace* my, UnitBace* target, Skill& skill,
                                SkillPara& skillPara) {
  CommonSkillsManager::Instance().AttackNormal(my, target, skill, skillPara);
}

}  // namespace game
