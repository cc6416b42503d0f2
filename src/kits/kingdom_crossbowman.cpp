/*
 * Turns the soldier's attack hit event into one pooled bolt, taken at the muzzle and given the
 * caster's attack value of that moment.
 */
#include "kits/kingdom_crossbowman.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "kits/kit_support.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kBoltSpeed = 20.0f;

}  // namespace

void KingdomCrossbowman::MyAttack(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                  SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const GameConf& conf = gm->GameConf;
  engine::Transform* node =
      TakeFromPool(conf.bullets.ArrowCommon, MuzzleOf(*my, skillPara), my->Trans().Rotation());
  // Covers both a pool that yields no node and a template without a BulletBase; either way the
  // sound has been requested but no bolt flies.
  auto* bolt = node ? node->Object().GetComponent<BulletBase>() : nullptr;
  if (!bolt) return;
  bolt->Init(my, BulletType::Solo, &skillPara, static_cast<float>(my->attack), kBoltSpeed,
             skill.spellDistance, true, 1, DamageType::attack, nullptr, 0.0f, 0.0f, nullptr, {}, {},
             false, conf.h_Effects.h_Hit_blue, {}, kNoColor);
}

}  // namespace game
