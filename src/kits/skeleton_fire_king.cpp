/*
 * Binds the hero's four skill slots to its operations and carries them out with objects from the
 * pool. InitSkill writes the records; MyAttack and MySkill place effects and arm them through
 * InitStrike, MyUltimate runs RaiseSkeleton once per skeleton, and InitPassive and DesPassive put
 * the passive buff on and take it off. What must last between casts is in the skill record:
 * nowNextIndex gives the place in the combo and effList holds the raised skeletons, oldest first.
 * Each of the bound operations does nothing without a caster or a configuration.
 */
#include "kits/skeleton_fire_king.h"

#include <memory>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "kits/kit_support.h"
#include "kits/skeleton_fire_king_passive.h"
#include "platform/data/component_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/player_side.h"

namespace game {
namespace {

// With 100 magic the cleave deals 30 + 60 = 90 and the blast 60 + 70 = 130.
constexpr float kCleaveBase = 30.0f, kCleavePerMagic = 0.6f;
constexpr float kBlastBase = 60.0f, kBlastPerMagic = 0.7f;
constexpr glm::vec4 kBlastColor{1.0f, 47.0f / 255.0f, 0.0f, 1.0f};
// Power above these raises a second and a third skeleton.
constexpr float kSecondRaise = 0.3f, kThirdRaise = 0.7f;
constexpr float kRaiseRadius = 3.0f;
constexpr int kRaisedDrain = 10;  // hit points a raised skeleton loses per regeneration step
constexpr float kPassiveTick = 0.1f;

// A strike of `attack` that keeps the template's timing and tint and has no buff, no end object,
// no loop and no shape test.
void InitStrike(EffectsBase& eff, UnitBace& my, const SkillPara& para, std::string_view hitEffect,
                std::string_view sound, float attack, DamageType type, const glm::vec4& color) {
  eff.Init(&my, &para, -1.0f, hitEffect, {}, sound, 0.0f, nullptr, attack, type, {}, 0.0f,
           BuffType::minus, 0.0f, 0.0f, 0.0f, DamageRange::no, 0.0f, 0.0f, 0.0f, {}, color);
}

// Null passes through, so a caller can hand in the pool's result unchecked.
EffectsBase* EffectOf(engine::Transform* node) {
  return node ? node->Object().GetComponent<EffectsBase>() : nullptr;
}

int RaiseCount(float power) {
  // Both tests are strict: a power of 0.5 gives 2, 0.8 gives 3, and 0 still gives the 1 that is
  // the least a cast asks for.
  return 1 + (power > kSecondRaise ? 1 : 0) + (power > kThirdRaise ? 1 : 0);
}

// Retires the oldest raised skeleton of `skill`; its death takes it off the list, and an entry
// whose unit is gone is dropped here.
void RetireOldest(Skill& skill) {
  // The handle is copied because the unit's death may change the list, and a reference to its
  // front would then name another entry or none.
  const engine::ObjectHandle oldest = skill.effList.front();
  engine::GameObject* object = oldest.Get();
  if (UnitBace* unit = object ? object->GetComponent<UnitBace>() : nullptr) unit->ToDeathUseEff();
  // If the death already removed the entry, the front is a younger skeleton or the list is empty,
  // and nothing more may be erased. From [a, b, c] both ways leave [b, c].
  if (!skill.effList.empty() && skill.effList.front() == oldest) {
    skill.effList.erase(skill.effList.begin());
  }
}

void RaiseSkeleton(UnitBace& my, Skill& skill, const SkillRef& record,
                   const std::string& templateName) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  engine::World& world = my.Object().GetWorld();
  const glm::vec3 at = my.Trans().Position();
  const glm::vec3 p = world.Rng().InsideUnitSphere();
  // Only x and z of the random point count, so the spot is at most 3 units from the caster across
  // the ground, at height 0 whatever the caster's own height. An x of 0.5 and a z of -0.2 move it
  // by 1.5 and -0.6.
  const glm::vec3 spot{at.x + kRaiseRadius * p.x, 0.0f, at.z + kRaiseRadius * p.z};
  PoolManager& pool = PoolManager::Instance();
  if (engine::Transform* magic = pool.GetObj(gm->GameConf.effects.SpawnMagicShort)) {
    magic->SetPosition(spot);
  }
  engine::Transform* node = pool.GetObj(templateName);
  UnitBace* raised = node ? node->Object().GetComponent<UnitBace>() : nullptr;
  // Without a unit the raise ends here, with the spawn effect shown but nothing added to effList.
  if (!raised) return;
  // Init has to come before the hit points, drain and regeneration are set, or it could put the
  // kind's own values back over them.
  raised->Init();
  raised->hpMax /= 2;
  raised->SetHp(raised->hpMax);
  raised->downHp = kRaisedDrain;
  raised->restoreHp = 0;
  if (raised->nav) raised->nav->SetEnabled(false);
  node->SetPosition(spot);
  // friendsGroup is a pointer to a member of GameManager, so it picks the caster's own group out
  // of gm; without one the skeleton gets no group.
  raised->SetGroup(my.friendsGroup ? &(gm->*my.friendsGroup) : nullptr);
  raised->SetOwner(&my);
  if (raised->ai) raised->ai.Base()->Init(nullptr);
  world.KeepAlive(node->Object());
  raised->swpanSkill = record;
  // Retiring before adding keeps the list at six: with 5 alive, a cast of three goes from 5 to 6,
  // then twice from 6 to 5 and back to 6.
  if (skill.effList.size() >= SkeletonFireKing::kMaxRaised) RetireOldest(skill);
  skill.effList.push_back(node->Object().Handle());
}

}  // namespace

void SkeletonFireKing::InitSkill(SkillUnit& skillSet) {
  // The base runs first so that the records set below are the ones that stay in the four slots.
  UnitBace::InitSkill(skillSet);
  RenewSkill(skillSet.passive, {.name = SkillName::燃焼の魂,
                                .spell = SpellType::no,
                                .slot = SkillAni::passive,
                                .inIt = SkillBinding::Of<&SkeletonFireKing::InitPassive>(this),
                                .desIt = SkillBinding::Of<&SkeletonFireKing::DesPassive>(this)});
  RenewSkill(skillSet.attack, {.name = SkillName::炎斬,
                               .spell = SpellType::click,
                               .slot = SkillAni::attack,
                               .spellDistance = 3.5f,
                               .max = 5,
                               .skill = SkillOperation::Of<&SkeletonFireKing::MyAttack>(this)});
  RenewSkill(skillSet.skill, {.name = SkillName::炎爆,
                              .spell = SpellType::click,
                              .slot = SkillAni::skill,
                              .spellDistance = 10.0f,
                              .cost = 50,
                              .coolTime = 12.0f,
                              .skill = SkillOperation::Of<&SkeletonFireKing::MySkill>(this)});
  // Its list of placements holds the raised skeletons still alive.
  RenewSkill(skillSet.ultimate, {.name = SkillName::炎骨大葬,
                                 .spell = SpellType::click,
                                 .slot = SkillAni::ultimate,
                                 .aiType = AiType::runAway,
                                 .cost = 150,
                                 .coolTime = 60.0f,
                                 .skill = SkillOperation::Of<&SkeletonFireKing::MyUltimate>(this)});
}

void SkeletonFireKing::MyAttack(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  const engine::Transform& caster = my->Trans();
  const engine::Transform* muzzle = skillPara.bulletPos ? skillPara.bulletPos : &caster;
  engine::Transform* slashNode = PoolManager::Instance().GetObj(conf->effects.Slash_red);
  if (engine::Transform* node = slashNode) {
    node->SetPosition(muzzle->Position());
    const glm::vec3 facing = caster.EulerAngles();
    // Pitch and heading come from the caster, the roll from the muzzle less skillPara.angle: a
    // muzzle roll of 30 degrees and an angle of 10 give 20.
    node->SetLocalEulerAngles({facing.x, facing.y, muzzle->EulerAngles().z - skillPara.angle});
  }
  PlayWeaponSound(*my);
  if (EffectsBase* slash = EffectOf(slashNode)) {
    InitStrike(*slash, *my, skillPara, conf->h_Effects.h_Slash_red, {},
               static_cast<float>(my->attack), DamageType::attack, kNoColor);
  }
  // The cast already moved the combo index on: 0 means the blow just played was the third.
  if (skill.nowNextIndex != 0) return;
  if (engine::Transform* node = PoolManager::Instance().GetObj(conf->effects.FireCleaveRed)) {
    node->SetPosition(caster.Position());
    node->SetLocalEulerAngles(caster.EulerAngles());
    if (EffectsBase* cleave = EffectOf(node)) {
      // The cleave counts as DamageType::attack although its amount grows with magic.
      InitStrike(*cleave, *my, skillPara, conf->h_Effects.h_Slash_red, {},
                 kCleaveBase + kCleavePerMagic * static_cast<float>(my->magic), DamageType::attack,
                 kNoColor);
    }
  }
  PlaySound(conf->sounds.MagicBurst);
}

void SkeletonFireKing::MySkill(UnitBace* my, UnitBace* target, Skill& /*skill*/,
                               SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  PlaySound(conf->sounds.DamageHit);
  const engine::Transform& at = target ? target->Trans() : my->Trans();
  // With a target the blast takes that unit's position and rotation. Without one, the local
  // forward vector is turned by the caster's rotation, so the blast lands ahead of wherever the
  // caster faces.
  const glm::vec3 position =
      target ? at.Position() : at.Position() + at.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  engine::Transform* node = TakeFromPool(conf->effects.FireBlast, position, at.Rotation());
  if (EffectsBase* blast = EffectOf(node)) {
    InitStrike(*blast, *my, skillPara, {}, conf->sounds.MagicBurst,
               kBlastBase + kBlastPerMagic * static_cast<float>(my->magic), DamageType::magic,
               kBlastColor);
  }
}

void SkeletonFireKing::MyUltimate(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                  SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  PlaySound(conf->sounds.ButtonClick);
  const PlayerSide* players = PlayerSide::Current();
  if (!players) return;
  const auto kind = players->dicAllUnitName.find(UnitName::SkeletonAngry);
  // Without an entry for SkeletonAngry there is no template name to ask the pool for, and nothing
  // is raised although the sound has played.
  if (kind == players->dicAllUnitName.end()) return;
  // One record serves the whole cast, so the skeletons raised together share it.
  const SkillRef record = RecordOrCopyOf(*my, skill);
  for (int i = RaiseCount(skillPara.power); i > 0; --i) {
    RaiseSkeleton(*my, skill, record, kind->second);
  }
}

void SkeletonFireKing::InitPassive(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  // The buff lasts until DesPassive takes it off, so both must look it up under the same
  // configuration entry. The unit is its own source here.
  if (BuffBase* passive = my->CheckBuffToAdd(conf->buff.SkeletonFireKingPassive)) {
    passive->Init(BuffType::canNot, my, my, 0.0f, BuffState::start, -1, 1, kPassiveTick, 0.0f,
                  nullptr, RecordOrCopyOf(*my, skill), nullptr);
  }
}

void SkeletonFireKing::DesPassive(UnitBace* my, Skill& /*skill*/) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* passive = my->CheckBuffToGet(conf->buff.SkeletonFireKingPassive)) {
    passive->DestroyByPool();
  }
}

void RegisterSkeletonFireKingKit(engine::ComponentRegistry& registry) {
  registry.Register<SkeletonFireKing>("SkeletonFireKing");
  registry.Register<BuffSkeletonFireKingPassive>("BuffSkeletonFireKingPassive");
}

}  // namespace game
