/*
 * Builds the mage's four skill records and carries out what they do. InitSkill binds each record
 * to methods of this class, and a cast then runs MyAttack, MySkill or MyUltimate on the unit
 * passed as `my`. The passive and ultimate records also carry a bind and an unbind method, which
 * put a buff on that unit and take it off again. Gas left on a victim feeds back into the
 * explosion through GetDamage. Raised skeletons are tracked in the skill's effList, where
 * RetireOldest makes room before each new one is added.
 */
#include "kits/skeleton_poison_mage.h"

#include <glm/glm.hpp>
#include <memory>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "kits/kit_support.h"
#include "kits/skeleton_poison_mage_gas.h"
#include "kits/skeleton_poison_mage_ultimate.h"
#include "platform/data/component_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/player_side.h"
#include "units/unit_event_log.h"

namespace game {
namespace {

constexpr float kBallSpeed = 10.0f;
constexpr float kRaiseRadius = 2.0f;  // skeletons rise this far from the mage at most
constexpr size_t kRaisedMax = 4;      // alive at once; a fifth retires the oldest
constexpr float kBlastBase = 50.0f;   // the explosion's damage before magic and gas
constexpr float kBlastPerStack = 30.0f;
constexpr float kBlastHeight = 2.0f;

// Retires the oldest skeleton of `skill` once four are alive: its death with the vanishing
// effect takes it off the list (a stale entry is dropped here).
void RetireOldest(Skill& skill) {
  if (skill.effList.size() < kRaisedMax) return;
  engine::GameObject* oldest = skill.effList.front().Get();
  if (UnitBace* old = oldest ? oldest->GetComponent<UnitBace>() : nullptr) old->ToDeathUseEff();
  // The front is compared again because the death may already have removed the entry; erasing
  // without the check would then drop the second-oldest skeleton, which is still alive.
  if (!skill.effList.empty() && skill.effList.front().Get() == oldest) {
    skill.effList.erase(skill.effList.begin());
  }
}

}  // namespace

void SkeletonPoisonMage::InitSkill(SkillUnit& skillSet) {
  UnitBace::InitSkill(skillSet);
  // The 8 s here are not a wait between casts: InitPassive hands coolTime to the planting buff as
  // its tick.
  RenewSkill(skillSet.passive, {.name = SkillName::毒ガス,
                                .spell = SpellType::no,
                                .slot = SkillAni::passive,
                                .coolTime = 8.0f,
                                .inIt = SkillBinding::Of<&SkeletonPoisonMage::InitPassive>(this),
                                .desIt = SkillBinding::Of<&SkeletonPoisonMage::DesPassive>(this)});
  RenewSkill(skillSet.attack, {.name = SkillName::毒玉,
                               .spell = SpellType::click,
                               .slot = SkillAni::attack,
                               .spellDistance = 9.0f,
                               .max = 5,
                               .skill = SkillOperation::Of<&SkeletonPoisonMage::MyAttack>(this)});
  // Its list of placements holds the raised skeletons still alive.
  RenewSkill(skillSet.skill, {.name = SkillName::スケルトン召喚,
                              .spell = SpellType::click,
                              .slot = SkillAni::skill,
                              .aiType = AiType::runAway,
                              .spellDistance = 15.0f,
                              .cost = 50,
                              .coolTime = 2.0f,
                              .skill = SkillOperation::Of<&SkeletonPoisonMage::MySkill>(this)});
  // The unbind method matters as much as the bind, since the buff shortens this record's cooldown.
  // At 10 s a death, three deaths cover the full 30 s.
  RenewSkill(skillSet.ultimate,
             {.name = SkillName::毒爆発,
              .spell = SpellType::click,
              .slot = SkillAni::ultimate,
              .spellDistance = 9.0f,
              .cost = 60,
              .coolTime = 30.0f,
              .skill = SkillOperation::Of<&SkeletonPoisonMage::MyUltimate>(this),
              .inIt = SkillBinding::Of<&SkeletonPoisonMage::InitUltimate>(this),
              .desIt = SkillBinding::Of<&SkeletonPoisonMage::DesUltimate>(this)});
}

void SkeletonPoisonMage::MyAttack(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                  SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!conf) return;
  // A missing pool object and one without a BulletBase both end in a null `ball`, so the cast
  // stops after its sound.
  engine::Transform* node =
      TakeFromPool(conf->bullets.PoisonFlame, MuzzleOf(*my, skillPara), my->Trans().Rotation());
  auto* ball = node ? node->Object().GetComponent<BulletBase>() : nullptr;
  if (!ball) return;
  // The damage handed over is the caster's attack at the moment of the cast, and the skill's
  // spellDistance is the length of the flight.
  ball->Init(my, BulletType::Line, &skillPara, static_cast<float>(my->attack), kBallSpeed,
             skill.spellDistance, false, 1, DamageType::attack, nullptr, 0.0f, 0.0f, nullptr,
             conf->i_Effects.i_PoisonFlame, conf->o_Effects.o_PoisonFlame_small, false,
             conf->h_Effects.h_PoisonFlame, {}, kNoColor);
}

void SkeletonPoisonMage::MySkill(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                 SkillPara& /*skillPara*/) {
  const GameManager* gm = GameManager::Instance();
  const PlayerSide* players = PlayerSide::Current();
  if (!my || !gm) return;
  const GameConf& conf = gm->GameConf;
  PlaySound(conf.sounds.ButtonClick);
  engine::World& world = my->Object().GetWorld();
  // Only x and z of the random point are used, so the horizontal offset stays within the radius,
  // and the height is 0 whatever the caster's own. With the caster at (10, 3, 4) and p = (0.5,
  // 0.8, -0.25) the spot is (11, 0, 3.5).
  const glm::vec3 p = world.Rng().InsideUnitSphere();
  const glm::vec3 at = my->Trans().Position();
  const glm::vec3 spot{at.x + kRaiseRadius * p.x, 0.0f, at.z + kRaiseRadius * p.z};
  PoolManager& pool = PoolManager::Instance();
  if (engine::Transform* magic = pool.GetObj(conf.effects.SpawnMagicShort)) {
    magic->SetPosition(spot);
  }

  // Checked only now, so without a player side, or without a SkeletonAngry template in its table,
  // the sound and the summoning circle still appear but no skeleton rises.
  if (!players) return;
  const auto kind = players->dicAllUnitName.find(UnitName::SkeletonAngry);
  if (kind == players->dicAllUnitName.end()) return;
  engine::Transform* node = pool.GetObj(kind->second);
  UnitBace* raised = node ? node->Object().GetComponent<UnitBace>() : nullptr;
  if (!raised) return;
  // Init runs first, and the halved attack and zero regeneration are then set on top of the values
  // it leaves.
  raised->Init();
  raised->attack /= 2;
  raised->restoreHp = 0;
  // The navigation agent is switched off before the node is moved, so the placement is made by
  // SetPosition alone.
  if (raised->nav) raised->nav->SetEnabled(false);
  node->SetPosition(spot);
  // friendsGroup is a pointer to a member of GameManager, so it has to be resolved against `gm` to
  // reach the actual list. A caster without one gives the skeleton no group.
  raised->SetGroup(my->friendsGroup ? &(gm->*(my->friendsGroup)) : nullptr);
  raised->SetOwner(my);
  if (raised->ai) raised->ai.Base()->Init(nullptr);
  world.KeepAlive(node->Object());
  LogSpawn(*raised, IsFriendlySide(*my) ? "friends" : "enemies");

  raised->swpanSkill = RecordOf(*my, skill);
  // Room is made before the new skeleton is appended, so the list does not grow past four and the
  // newcomer cannot be the one retired. With a, b, c, d alive, a is retired and the list becomes
  // b, c, d, e.
  RetireOldest(skill);
  skill.effList.push_back(node->Object().Handle());
}

void SkeletonPoisonMage::MyUltimate(UnitBace* my, UnitBace* /*target*/, Skill& /*skill*/,
                                    SkillPara& skillPara) {
  if (!my) return;
  const GameConf* conf = Conf();
  if (!conf) return;
  PlaySound(conf->sounds.MagicBurst);
  engine::Transform* node =
      TakeFromPool(conf->effects.PoisonBlast, my->Trans().Position(), my->Trans().Rotation());
  auto* blast = node ? node->Object().GetComponent<EffectsBase>() : nullptr;
  if (!blast) return;
  // The flat amount, magic plus 50, equals what GetDamage returns for a victim without gas, so the
  // two formulas have to change together. GetDamage is passed along to work out the amount for
  // each victim.
  blast->Init(my, &skillPara, -1.0f, conf->h_Effects.h_PoisonFlame, {}, {}, 0.0f, nullptr,
              static_cast<float>(my->magic) + kBlastBase, DamageType::magic, {}, 0.0f,
              BuffType::minus, 0.0f, 0.0f, 0.0f, DamageRange::cylinder, 0.0f, 0.0f, kBlastHeight,
              &SkeletonPoisonMage::GetDamage, kNoColor);
}

// For an attacker with 40 magic and a victim carrying 3 stacks from the attacker's side, the
// result is 50 + 3 * 30 + 40 = 180. Without a target or configuration only the base and the magic
// remain.
float SkeletonPoisonMage::GetDamage(UnitBace* attacker, UnitBace* target) {
  if (!attacker) return 0.0f;
  float base = kBlastBase;
  const GameConf* conf = Conf();
  if (target && conf) {
    const BuffBase* gas = target->CheckBuffToGet(conf->buff.SkeletonPoisonMagePassivePoison);
    const UnitBace* planter = gas ? gas->owner.Get() : nullptr;
    // Sides are compared, not units, so gas planted by another mage of the attacker's side counts
    // too. Gas whose planter no longer exists adds nothing.
    if (planter && planter->friendsGroup == attacker->friendsGroup) {
      base += kBlastPerStack * static_cast<float>(gas->buffLv);
    }
  }
  return base + static_cast<float>(attacker->magic);
}

void SkeletonPoisonMage::InitPassive(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* buff = my->CheckBuffToAdd(conf->buff.SkeletonPoisonMagePassive)) {
    // The mage is both carrier and owner. The skill's coolTime is passed as the tick, with a
    // single stack and no lifetime, so the buff stays until DesPassive removes it.
    buff->Init(BuffType::canNot, my, my, 0.0f, BuffState::wait, -1, 1, skill.coolTime, 0.0f,
               nullptr, RecordOf(*my, skill), nullptr);
  }
}

void SkeletonPoisonMage::DesPassive(UnitBace* my, Skill& /*skill*/) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* buff = my->CheckBuffToGet(conf->buff.SkeletonPoisonMagePassive)) {
    buff->DestroyByPool();
  }
}

void SkeletonPoisonMage::InitUltimate(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  engine::GameObject* hand = my->bulletPosRight.Get();
  if (BuffBase* buff = my->CheckBuffToAdd(conf->buff.SkeletonPoisonMageUltimate)) {
    // The buff is attached to the right hand if the unit has one and gets a null transform
    // otherwise. The record passed here is what BuffAddSkill puts on the buff's list of skills to
    // shorten.
    buff->Init(BuffType::canNot, my, my, 0.0f, BuffState::start, -1, 1, 0.0f, 0.0f,
               hand ? &hand->Trans() : nullptr, RecordOf(*my, skill), nullptr);
  }
}

void SkeletonPoisonMage::DesUltimate(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* buff = my->CheckBuffToGet(conf->buff.SkeletonPoisonMageUltimate)) {
    // The buff is told which skill is leaving instead of being destroyed outright as in
    // DesPassive, because its skillList can hold more than one record.
    buff->BuffSkillRemove(skill);
  }
}

void RegisterSkeletonPoisonMageKit(engine::ComponentRegistry& registry) {
  registry.Register<SkeletonPoisonMage>("SkeletonPoisonMage");
  registry.Register<BuffSkeletonPoisonMagePassive>("BuffSkeletonPoisonMagePassive");
  registry.Register<BuffSkeletonPoisonMagePassivePoison>("BuffSkeletonPoisonMagePassivePoison");
  registry.Register<BuffSkeletonPoisonMageUltimate>("BuffSkeletonPoisonMageUltimate");
}

}  // namespace game
