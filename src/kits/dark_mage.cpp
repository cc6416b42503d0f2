/*
 * Fills the unit's four skill records with operations bound to this object and implements them.
 * Attack, skill and ultimate each take objects from the pool and configure them through Init, with
 * damage worked out from the caster's current stats. MySkill also subscribes Backmove to the
 * cast's damage effects, so the push is run from there and not by MySkill itself. The passive is a
 * pair of calls that adds an aura buff and later takes it away, both finding it by the same
 * catalogue key.
 */
#include "kits/dark_mage.h"

#include <memory>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "delivery/skill_move_base.h"
#include "kits/dark_mage_passive.h"
#include "kits/kit_support.h"
#include "platform/data/component_registry.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {

constexpr float kFlameSpeed = 10.0f;
constexpr float kAttackRangeShort = 3.0f;  // the attack flame bursts this far short of the range
// Several of these pairs are a base plus a share of the magic stat, so a unit with no magic still
// deals the base amount.
constexpr float kBarrageBase = 120.0f, kBarragePerMagic = 0.7f;
constexpr float kPushDistance = 3.0f, kPushSpeed = 5.0f;
constexpr float kBurstBase = 120.0f;
constexpr float kConeBase = 15.0f, kConePerMagic = 0.05f;
constexpr float kConeTime = 2.0f, kConeTimePerHeld = 10.0f;
constexpr float kConeLoop = 0.2f, kConeInner = 3.4f, kConeHeight = 2.5f;
constexpr float kPassiveTick = 0.1f;

}  // namespace

// The base runs first, and RenewSkill then works on the records in the set. The operations are
// bound to `this`, so the records must not be used after the unit is gone.
void DarkMage::InitSkill(SkillUnit& skillSet) {
  UnitBace::InitSkill(skillSet);
  RenewSkill(skillSet.passive, {.name = SkillName::ダークオーラ,
                                .spell = SpellType::no,
                                .slot = SkillAni::passive,
                                .spellDistance = 3.0f,
                                .coolTime = 5.0f,
                                .inIt = SkillBinding::Of<&DarkMage::InitPassive>(this),
                                .desIt = SkillBinding::Of<&DarkMage::DesPassive>(this)});
  RenewSkill(skillSet.attack, {.name = SkillName::ダークフレーム,
                               .spell = SpellType::click,
                               .slot = SkillAni::attack,
                               .spellDistance = 10.0f,
                               .max = 5,
                               .skill = SkillOperation::Of<&DarkMage::MyAttack>(this)});
  RenewSkill(skillSet.skill, {.name = SkillName::ダーク連射,
                              .spell = SpellType::click,
                              .slot = SkillAni::skill,
                              .aiType = AiType::random,
                              .spellDistance = 7.0f,
                              .cost = 50,
                              .coolTime = 6.0f,
                              .skill = SkillOperation::Of<&DarkMage::MySkill>(this)});
  RenewSkill(skillSet.ultimate, {.name = SkillName::ダークマキシマム,
                                 .spell = SpellType::keep,
                                 .slot = SkillAni::ultimate,
                                 .spellDistance = 4.0f,
                                 .cost = 100,
                                 .coolTime = 20.0f,
                                 .keepTime = 3.0f,
                                 .skill = SkillOperation::Of<&DarkMage::MyUltimate>(this)});
  // The held-cast effect comes from the catalogue, so it is set separately, and only if there is
  // one; the record itself is complete without it.
  if (const GameConf* conf = Conf()) {
    skillSet.ultimate->keepEffect = conf->effectsKeep.DarkMageUltimateKeep;
  }
}

void DarkMage::MyAttack(UnitBace* my, UnitBace* /*target*/, Skill& skill, SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!conf) return;
  engine::Transform* node =
      TakeFromPool(conf->bullets.DarkFlame, MuzzleOf(*my, skillPara), my->Trans().Rotation());
  auto* flame = node ? node->Object().GetComponent<BulletBase>() : nullptr;
  if (!flame) return;
  // The range is shortened on purpose: with the record's spellDistance of 10 the flame is given 10
  // - 3 = 7. A change to spellDistance moves the bursting point with it, and a value of 3 or less
  // would leave no flight at all.
  flame->Init(my, BulletType::Aoe, &skillPara, static_cast<float>(my->attack), kFlameSpeed,
              skill.spellDistance - kAttackRangeShort, false, 1, DamageType::attack, nullptr, 0.0f,
              0.0f, nullptr, conf->i_Effects.i_DarkFlame, conf->o_Effects.o_DarkFlame, false,
              conf->h_Effects.h_DarkFlame, {}, kNoColor);
}

void DarkMage::MySkill(UnitBace* my, UnitBace* /*target*/, Skill& skill, SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!conf) return;
  // Full-power events fire straight ahead; the weaker ones where the casting hand points.
  const glm::quat rotation = skillPara.bulletPos && skillPara.power != 1.0f
                                 ? skillPara.bulletPos->Rotation()
                                 : my->Trans().Rotation();
  engine::Transform* node =
      TakeFromPool(conf->bullets.DarkFlame, MuzzleOf(*my, skillPara), rotation);
  auto* flame = node ? node->Object().GetComponent<BulletBase>() : nullptr;
  if (!flame) return;
  // Subscribed only once a flame exists, and before Init, so the parameters the flame receives
  // already carry the push.
  skillPara.damageEffects.Subscribe<&DarkMage::Backmove>(this);
  glm::vec3 euler = node->LocalEulerAngles();
  euler.x = 0.0f;  // flies level whatever the hand's tilt
  node->SetLocalEulerAngles(euler);
  // With magic 100 this gives 120 + 0.7 * 100 = 190. The attack stat plays no part.
  const float attack = kBarrageBase + kBarragePerMagic * static_cast<float>(my->magic);
  flame->Init(my, BulletType::Line, &skillPara, attack, kFlameSpeed, skill.spellDistance, false, 1,
              DamageType::magic, nullptr, 0.0f, 0.0f, nullptr, conf->i_Effects.i_DarkFlame,
              conf->o_Effects.o_DarkFlame_small, false, conf->i_Effects.i_DarkFlame, {}, kNoColor);
}

// The push follows the forward direction of `trs`, not the line from caster to target. It carries
// 0 damage, so it adds nothing to the hit that caused it, and a target without a mover stays where
// it is.
void DarkMage::Backmove(UnitBace* target, engine::Transform* trs) {
  if (!target || !trs || !target->skillMov) return;
  target->skillMov->Init(trs->Forward(), kPushDistance, kPushSpeed, "getHit", true, false, 0.0f,
                         DamageType::no, {}, {}, {}, {});
}

// Places two effects at the caster's position and facing: a burst and a longer-lasting cone. They
// are taken from the pool independently, so one still appears if the other cannot.
void DarkMage::MyUltimate(UnitBace* my, UnitBace* /*target*/, Skill& /*skill*/,
                          SkillPara& skillPara) {
  if (!my) return;
  const GameConf* conf = Conf();
  if (!conf) return;
  const glm::vec3 at = my->Trans().Position();
  const glm::quat facing = my->Trans().Rotation();
  const float magic = static_cast<float>(my->magic);
  if (engine::Transform* node = TakeFromPool(conf->effects.DarkMageUltimateBirth, at, facing)) {
    if (auto* burst = node->Object().GetComponent<EffectsBase>()) {
      // The burst's attack is magic plus 120, so magic 100 gives 220.
      burst->Init(my, &skillPara, -1.0f, conf->h_Effects.h_DarkFlame, {}, {}, 0.0f, nullptr,
                  magic + kBurstBase, DamageType::magic, {}, 0.0f, BuffType::minus, 0.0f, 0.0f,
                  0.0f, DamageRange::hemisphere, 0.0f, 0.0f, 0.0f, {}, kNoColor);
    }
  }
  if (engine::Transform* node = TakeFromPool(conf->effects.DarkMageUltimate, at, facing)) {
    if (auto* cone = node->Object().GetComponent<EffectsBase>()) {
      // Holding the cast lengthens the cone: keepTime 0 gives 2, keepTime 1.5 gives 2 + 10 * 1.5 =
      // 17. Its attack is small beside the burst's, 15 + 0.05 * 100 = 20 at magic 100, and it is
      // set up with a loop interval of 0.2.
      cone->Init(my, &skillPara, kConeTime + kConeTimePerHeld * skillPara.keepTime,
                 conf->h_Effects.h_DarkFlame, {}, {}, 0.0f, nullptr,
                 kConeBase + kConePerMagic * magic, DamageType::no, {}, 0.0f, BuffType::minus, 0.0f,
                 0.0f, 0.0f, DamageRange::cone, kConeLoop, kConeInner, kConeHeight, {}, kNoColor);
    }
  }
  // Both sounds play whether or not the pool supplied the effects.
  PlaySound(conf->sounds.MagicBurst);
  PlaySound(conf->sounds.MagicStay);
}

void DarkMage::InitPassive(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  // A null result means there is no buff to set up, and the passive is then skipped. The unit
  // itself is passed for both unit arguments of Init.
  if (BuffBase* aura = my->CheckBuffToAdd(conf->buff.DarkMagePassive)) {
    aura->Init(BuffType::canNot, my, my, 0.0f, BuffState::start, -1, 1, kPassiveTick, 0.0f, nullptr,
               RecordOrCopyOf(*my, skill), nullptr);
  }
}

void DarkMage::DesPassive(UnitBace* my, Skill& /*skill*/) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  // Must use the same key as InitPassive, or the aura would not be found and would stay on the
  // unit. If there is no aura, nothing happens.
  if (BuffBase* aura = my->CheckBuffToGet(conf->buff.DarkMagePassive)) aura->DestroyByPool();
}

void RegisterDarkMageKit(engine::ComponentRegistry& registry) {
  registry.Register<DarkMage>("DarkMage");
  registry.Register<BuffDarkMagePassive>("BuffDarkMagePassive");
}

}  // namespace game
