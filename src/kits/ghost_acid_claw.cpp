/*
 * Fills the ghost's four skill slots and carries out their casts. The operations work on the unit
 * passed as `my`, taking waves, pool and buffs from templates named in the game configuration. The
 * passive's record creates and removes a buff that listens to the bearer's attacks, and the blink
 * looks that same buff up to boost it, so the two skills meet only through the unit's buffs.
 * Changes to ranges and cooldowns in InitSkill reach the operations and the buff through the
 * record.
 */
#include "kits/ghost_acid_claw.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "kits/ghost_acid_claw_passive.h"
#include "kits/ghost_acid_claw_skill.h"
#include "kits/ghost_acid_claw_wave.h"
#include "kits/kit_support.h"
#include "platform/data/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {
namespace {

constexpr float kAttackRangeShort = 2.5f;  // the attack wave ends this far short of the range
constexpr float kBehindTarget = 1.0f;      // the blink lands this far behind its target
constexpr float kVeilTime = 1.0f, kVeilTick = 0.1f;
constexpr float kPoolTime = 5.0f, kPoolTick = 1.0f;
constexpr float kPoolBase = 150.0f, kPoolPerMagic = 2.0f;  // the pool's total over its 5 s
// The break outlasts the pool's one-second tick, so a unit that stays in the acid is struck again
// before the previous break runs out.
constexpr float kArmorBreakTime = 2.0f, kArmorBreakValue = -40.0f;
// ghost_acid_claw_passive.cpp tests its own kMaxLevel, also 2, when it raises or lowers the
// charge; change both together.
constexpr int kPassiveMaxLevel = 2;
constexpr float kPassiveTick = 1.0f;

// `direction` read as Euler degrees, turning `rotation` a little further, applied to `offset`.
// The blink's steps are measured this way, as the claw wave's offset is.
glm::vec3 Leaned(const glm::vec3& direction, const glm::quat& rotation, const glm::vec3& offset) {
  // The rightmost factor acts first: the offset is turned by `rotation`, then leaned. A unit
  // direction leans by at most one degree per axis, a longer vector by more. Rotations keep
  // length, so the step stays as long as `offset`.
  return (engine::Transform::FromEuler(direction) * rotation) * offset;
}

}  // namespace

void GhostAcidClaw::InitSkill(SkillUnit& skillSet) {
  UnitBace::InitSkill(skillSet);
  // The passive has no cast operation; its bindings put the claw buff on and take it off. The buff
  // reads coolTime from this record as its charging time, so this value sets how often the claws
  // charge by themselves.
  RenewSkill(skillSet.passive, {.name = SkillName::爪傷,
                                .spell = SpellType::no,
                                .slot = SkillAni::passive,
                                .coolTime = 10.0f,
                                .inIt = SkillBinding::Of<&GhostAcidClaw::InitPassive>(this),
                                .desIt = SkillBinding::Of<&GhostAcidClaw::DesPassive>(this)});
  RenewSkill(skillSet.attack, {.name = SkillName::爪撃,
                               .spell = SpellType::click,
                               .slot = SkillAni::attack,
                               .spellDistance = 7.5f,
                               .max = 5,
                               .skill = SkillOperation::Of<&GhostAcidClaw::MyAttack>(this)});
  RenewSkill(skillSet.skill, {.name = SkillName::背瞬,
                              .spell = SpellType::click,
                              .slot = SkillAni::skill,
                              .spellDistance = 6.0f,
                              .cost = 40,
                              .coolTime = 8.0f,
                              .skill = SkillOperation::Of<&GhostAcidClaw::MySkill>(this)});
  RenewSkill(skillSet.ultimate, {.name = SkillName::腐蝕,
                                 .spell = SpellType::click,
                                 .slot = SkillAni::ultimate,
                                 .spellDistance = 5.0f,
                                 .cost = 60,
                                 .coolTime = 20.0f,
                                 .skill = SkillOperation::Of<&GhostAcidClaw::MyUltimate>(this)});
}

// Throws just the plain wave; the charged fan comes from the passive buff's own handler on the
// attack event. Without a group this wave stays out of the fan's struck list, so it does not
// weaken the fan's first hit on the same unit.
void GhostAcidClaw::MyAttack(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                             SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  ClawWave wave;
  wave.attack = static_cast<float>(my->attack);
  // With the record's range of 7.5 the wave flies 5 units.
  wave.destroyDis = skill.spellDistance - kAttackRangeShort;
  ThrowClawWave(*my, my->Trans().Rotation(), skillPara, wave);
}

void GhostAcidClaw::MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  engine::Transform& node = my->Trans();
  const glm::vec3 at = node.Position();
  const glm::vec3 reach{0.0f, 0.0f, skill.spellDistance};
  glm::vec3 to;
  if (!target) {
    to = at + Leaned(node.Forward(), node.Rotation(), reach);
  } else {
    const engine::Transform& aim = target->Trans();
    const glm::vec3 there = aim.Position();
    // A target exactly at the range still counts as reachable. The distance is measured in all
    // three axes, so a height difference uses up range too.
    if (glm::distance(there, at) <= skill.spellDistance) {
      // Subtracting the target's own forward step gives the spot at its back: a target at (0, 0,
      // 4) with no rotation puts the ghost at (0, 0, 3).
      to = there - Leaned(aim.Forward(), aim.Rotation(), {0.0f, 0.0f, kBehindTarget});
    } else {
      // Out of reach, the step follows the caster's rotation at full range; the offset to the
      // target enters only as degrees of lean.
      to = at + Leaned(there - at, node.Rotation(), reach);
    }
  }
  // The lean of the step tips it off the floor when the ghost does not face where it goes.
  LandAt(*my, to);
  // Done after landing, since the direction to the target has changed with the ghost's position.
  if (target) my->LookAtPos(target->Trans().Position());

  // Checked only now, so without a configuration the blink still moves the ghost but gives neither
  // veil nor boost.
  const GameConf* conf = Conf();
  if (!conf) return;
  if (BuffBase* veil = my->CheckBuffToAdd(conf->buff.GhostAcidClawSkill)) {
    veil->Init(BuffType::canNot, my, my, kVeilTime, BuffState::start, -1, 1, kVeilTick, 0.0f,
               nullptr, RecordOrCopyOf(*my, skill), &skillPara);
  }
  // Looks the claw buff up without creating one: a unit that holds this skill but not the passive
  // gets no boost.
  if (BuffBase* claws = my->CheckBuffToGet(conf->buff.GhostAcidClawPassive))
    claws->BuffRun(nullptr);
}

void GhostAcidClaw::MyUltimate(UnitBace* my, UnitBace* /*target*/, Skill& /*skill*/,
                               SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  engine::Transform* node =
      TakeFromPool(conf->effects.AcidArea, my->Trans().Position(), my->Trans().Rotation());
  auto* pool = node ? node->Object().GetComponent<EffectsBase>() : nullptr;
  if (pool) {
    // Dividing by the pool's time gives the damage per strike only because the tick is one second;
    // a different kPoolTick needs a different divisor. With 100 magic: (2 x 100 + 150) / 5 = 70
    // per strike.
    const float perTick = (kPoolPerMagic * static_cast<float>(my->magic) + kPoolBase) / kPoolTime;
    pool->Init(my, &skillPara, kPoolTime, {}, {}, {}, 0.0f, nullptr, perTick, DamageType::magic,
               conf->buff.ArmorBreak, kArmorBreakTime, BuffType::minus, kArmorBreakValue, 0.0f,
               0.0f, DamageRange::hemisphere, kPoolTick, 0.0f, 0.0f, {}, kNoColor);
  }
  PlaySound(conf->sounds.MagicStay);
}

void GhostAcidClaw::InitPassive(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* claws = my->CheckBuffToAdd(conf->buff.GhostAcidClawPassive)) {
    // The duration of 0 sets no end time; the buff stays until DesPassive removes it. It gets the
    // skill record because its tick reads the cooldown from there.
    claws->Init(BuffType::canNot, my, my, 0.0f, BuffState::start, -1, kPassiveMaxLevel,
                kPassiveTick, 0.0f, nullptr, RecordOrCopyOf(*my, skill), nullptr);
  }
}

void GhostAcidClaw::DesPassive(UnitBace* my, Skill& /*skill*/) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* claws = my->CheckBuffToGet(conf->buff.GhostAcidClawPassive)) {
    claws->DestroyByPool();
  }
}

void RegisterGhostAcidClawKit(engine::ComponentRegistry& registry) {
  registry.Register<GhostAcidClaw>("GhostAcidClaw");
  registry.Register<BuffGhostAcidClawPassive>("BuffGhostAcidClawPassive");
  registry.Register<BuffGhostAcidClawSkill>("BuffGhostAcidClawSkill");
}

}  // namespace game
