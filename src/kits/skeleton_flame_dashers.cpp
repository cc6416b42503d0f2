/*
 * Gives two skeletons the same attack: a flame sent forward while the caster dashes along with it.
 * Both MyAttack operations pass straight to FlameDash, which plays the weapon sound, launches the
 * bullet from the pool and then starts the caster's own move. The target isn't used, so the
 * direction is wherever the caster faces.
 */
#include "kits/skeleton_flame_dashers.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "delivery/skill_move_base.h"
#include "kits/kit_support.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kFlameDashSpeed = 5.0f;

}  // namespace

void FlameDash(UnitBace* my, Skill& skill, SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const GameConf& conf = gm->GameConf;
  engine::Transform& self = my->Trans();
  if (engine::Transform* node =
          TakeFromPool(conf.bullets.DarkFlame, self.Position(), self.Rotation())) {
    glm::vec3 euler = node->LocalEulerAngles();
    euler.x = 0.0f;  // flies level whatever the caster's tilt
    node->SetLocalEulerAngles(euler);
    if (auto* flame = node->Object().GetComponent<BulletBase>()) {
      // The flame carries the damage, the caster's attack dealt as magic; the move below is given
      // DamageType::no.
      flame->Init(my, BulletType::Line, &skillPara, static_cast<float>(my->attack), kFlameDashSpeed,
                  skill.spellDistance, false, 1, DamageType::magic, nullptr, 0.0f, 0.0f, nullptr,
                  conf.i_Effects.i_DarkFlame, conf.o_Effects.o_DarkFlame_small, false,
                  conf.i_Effects.i_DarkFlame, {}, kNoColor);
    }
  }
  // Speed and distance equal the flame's, so the two advance together: a full spellDistance of 5
  // takes each of them 1 s. A unit without skillMov sends the flame and makes no dash.
  if (my->skillMov) {
    my->skillMov->Init(self.Forward(), skill.spellDistance, kFlameDashSpeed, {}, false, false, 0.0f,
                       DamageType::no, {}, {}, {}, {});
  }
}

void SkeletonIceWarrior::MyAttack(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                  SkillPara& skillPara) {
  FlameDash(my, skill, skillPara);
}

void SkeletonLithingArcher::MyAttack(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                     SkillPara& skillPara) {
  FlameDash(my, skill, skillPara);
}

}  // namespace game
