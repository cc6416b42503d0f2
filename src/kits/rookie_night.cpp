/*
 * Sets up the sword hero's skill records and carries out their hit events. InitSkill binds the
 * operations and the set-up and release bindings to this unit; the attack and ultimate then place
 * pooled slashes or blades, while the stance and the passive work through buffs found on the unit
 * by their catalogue names. The ultimate's charge is held in its record, shared with the charge
 * buff, and a charged cast clears it. Without a caster or a started game manager the operations
 * and bindings do nothing.
 */
#include "kits/rookie_night.h"

#include <memory>

#include "buffs/buff_base.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "kits/kit_support.h"
#include "kits/rookie_night_passive.h"
#include "kits/rookie_night_stance.h"
#include "kits/rookie_night_ultimate.h"
#include "platform/anim/anim_clip.h"
#include "platform/data/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {
namespace {

// Both slashes and the blade: 120 + 1.5 x magic.
constexpr float kUltimateBase = 120.0f, kUltimatePerMagic = 1.5f;
constexpr float kBladeSpeed = 13.0f;
// At the record's full charge of 3 the blade flies 7.5 units.
constexpr float kBladeReachPerCharge = 2.5f;
// The stance buff: renewed by every hit event, it outlives the last one by this much.
constexpr float kStanceLinger = 1.0f;
constexpr float kStanceTick = 0.1f;
// The ultimate's charge glow is refreshed once a second.
constexpr float kChargeTick = 1.0f;

// A slash or blade from the pool at the cast's muzzle, facing where the caster faces and rolled
// like the weapon hand less the hit event's angle.
engine::Transform* TakeOriented(std::string_view templateName, const UnitBace& my,
                                const SkillPara& para) {
  // Pitch and yaw come from the caster and only the roll from the muzzle, so the strike follows
  // the body's facing but the weapon's tilt. A caster at yaw 90 with a muzzle roll of 30 and an
  // event angle of 10 gives (0, 90, 20). Without a named muzzle the caster's own node supplies
  // position and roll.
  engine::Transform* node = PoolManager::Instance().GetObj(templateName);
  if (!node) return nullptr;
  const engine::Transform* muzzle = para.bulletPos ? para.bulletPos : &my.Trans();
  const glm::vec3 facing = my.Trans().EulerAngles();
  node->SetPosition(muzzle->Position());
  node->SetLocalEulerAngles({facing.x, facing.y, muzzle->EulerAngles().z - para.angle});
  return node;
}

// An area strike of `attack` with no buff, no end object, no loop and no shape test.
void InitSlash(EffectsBase& slash, UnitBace& my, const SkillPara& para, std::string_view hitEffect,
               float attack, DamageType type) {
  // Slashes differ only in hit effect, damage and damage type; everything else in this long
  // argument list is fixed here so that attack and ultimate cannot drift apart.
  slash.Init(&my, &para, -1.0f, hitEffect, {}, {}, 0.0f, nullptr, attack, type, {}, 0.0f,
             BuffType::minus, 0.0f, 0.0f, 0.0f, DamageRange::no, 0.0f, 0.0f, 0.0f, {}, kNoColor);
}

// With 100 magic this is 120 + 150 = 270. Slash and blade share it, so charge changes the form and
// reach of the ultimate but not the damage handed to it.
float UltimateDamage(const UnitBace& my) {
  return kUltimateBase + kUltimatePerMagic * static_cast<float>(my.magic);
}

}  // namespace

// The operations are bound to `this`, so records filled here must not be given to another unit.
void RookieNight::InitSkill(SkillUnit& skillSet) {
  UnitBace::InitSkill(skillSet);
  RenewSkill(skillSet.passive, {.name = SkillName::不滅意志,
                                .spell = SpellType::no,
                                .slot = SkillAni::passive,
                                .coolTime = 180.0f,
                                .keepTime = 8.0f,
                                .skill = SkillOperation::Of<&RookieNight::MyPassive>(this),
                                .inIt = SkillBinding::Of<&RookieNight::InitPassive>(this),
                                .desIt = SkillBinding::Of<&RookieNight::DesPassive>(this)});
  // The clip name has no column in SkillRow, so it is set once the passive's record has been
  // renewed; doing it earlier would lose it to the reset. Without a "passive" clip the record
  // keeps its default.
  if (aniOverr) {
    if (const engine::AnimClip* clip = aniOverr->Find("passive")) {
      skillSet.passive->overrClip = clip->name;
    }
  }
  RenewSkill(skillSet.attack, {.name = SkillName::斬撃,
                               .spell = SpellType::click,
                               .slot = SkillAni::attack,
                               .spellDistance = 3.5f,
                               .max = 5,
                               .skill = SkillOperation::Of<&RookieNight::MyAttack>(this)});
  RenewSkill(skillSet.skill, {.name = SkillName::防御,
                              .spell = SpellType::loop,
                              .slot = SkillAni::skill,
                              .spellDistance = 3.0f,
                              .cost = 20,
                              .coolTime = 8.0f,
                              .keepTime = 10.0f,
                              .skill = SkillOperation::Of<&RookieNight::MySkill>(this)});
  // chargePara is the ceiling of the charge, not its current value; that is nowChargePara, which
  // starts empty after a renewal.
  RenewSkill(skillSet.ultimate, {.name = SkillName::連斬,
                                 .spell = SpellType::click,
                                 .slot = SkillAni::ultimate,
                                 .spellDistance = 3.0f,
                                 .cost = 50,
                                 .coolTime = 5.0f,
                                 .chargePara = 3.0f,
                                 .skill = SkillOperation::Of<&RookieNight::MyUltimate>(this),
                                 .inIt = SkillBinding::Of<&RookieNight::InitUltimate>(this),
                                 .desIt = SkillBinding::Of<&RookieNight::DesUltimate>(this)});
}

void RookieNight::MyAttack(UnitBace* my, UnitBace* /*target*/, Skill& /*skill*/,
                           SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (engine::Transform* node = TakeOriented(conf->effects.Slash_blue, *my, skillPara)) {
    if (auto* slash = node->Object().GetComponent<EffectsBase>()) {
      InitSlash(*slash, *my, skillPara, conf->h_Effects.h_Hit_blue, static_cast<float>(my->attack),
                DamageType::attack);
    }
  }
  // Played whether or not the pool gave a slash, so the swing is heard even when nothing could be
  // placed.
  PlayWeaponSound(*my);
}

void RookieNight::MySkill(UnitBace* my, UnitBace* /*target*/, Skill& skill, SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  const std::string& name = conf->buff.RookieNightSkill;
  // This has to come before CheckBuffToAdd: once the stance buff is on the unit, a first hit event
  // could no longer be told from a renewal.
  if (!my->CheckBuff(name)) PlayWeaponSound(*my);  // the sound marks the start of the stance
  // The buff outlives this call, so it is given the unit's shared record rather than the plain
  // reference.
  const SkillRef held = RecordOf(*my, skill);
  if (BuffBase* stance = my->CheckBuffToAdd(name)) {
    // Init runs again on each hit event of the looping cast, and each run hands over the full
    // kStanceLinger, which keeps the stance up while the events keep coming.
    stance->Init(BuffType::canNot, my, my, kStanceLinger, BuffState::start, -1, 1, kStanceTick,
                 0.0f, nullptr, held, &skillPara);
  }
}

void RookieNight::MyUltimate(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                             SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  PlayWeaponSound(*my);
  const float damage = UltimateDamage(*my);
  // The choice rests on the charge carried by the cast, not on the record's current nowChargePara.
  // A cast with 2 charges sends a blade 5 units; one with 0 falls through to the slash below.
  if (skillPara.chargePara > 0.0f) {
    engine::Transform* node = TakeOriented(conf->bullets.Bullet_Slash_red, *my, skillPara);
    if (auto* blade = node ? node->Object().GetComponent<BulletBase>() : nullptr) {
      blade->Init(my, BulletType::Line, &skillPara, damage, kBladeSpeed,
                  kBladeReachPerCharge * skillPara.chargePara, false, 1, DamageType::magic, nullptr,
                  0.0f, 0.0f, nullptr, conf->i_Effects.i_Slash_red, conf->o_Effects.o_Slash_red,
                  false, conf->h_Effects.h_Slash_red, {}, kNoColor);
    }
    // Clears the shared record, which the charge buff holds too. This happens even if no blade
    // could be taken from the pool, whereas the plain slash leaves the record untouched.
    skill.nowChargePara = 0.0f;  // firing spends all charge
    return;
  }
  if (engine::Transform* node = TakeOriented(conf->effects.Slash_red, *my, skillPara)) {
    if (auto* slash = node->Object().GetComponent<EffectsBase>()) {
      InitSlash(*slash, *my, skillPara, conf->h_Effects.h_Slash_red, damage, DamageType::magic);
    }
  }
}

void RookieNight::MyPassive(UnitBace* my, UnitBace* /*target*/, Skill& /*skill*/,
                            SkillPara& /*skillPara*/) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  // Runs the buff only if it is in the wait state, so a hit event that comes in any other phase
  // has no effect.
  my->CheckBuffStateToRun(conf->buff.RookieNightPassive, BuffState::wait, my);
}

void RookieNight::InitPassive(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  // RecordOf finds only records the unit already holds, so this binding must run after the record
  // has been put into its slot; otherwise the buff would get an empty reference.
  const SkillRef held = RecordOf(*my, skill);
  if (BuffBase* passive = my->CheckBuffToAdd(conf->buff.RookieNightPassive)) {
    // Starts in the wait state, the one MyPassive asks for; started in another, the passive could
    // not be triggered by its first hit event.
    passive->Init(BuffType::canNot, my, my, 0.0f, BuffState::wait, -1, 1, 0.0f, 0.0f, nullptr, held,
                  nullptr);
  }
}

void RookieNight::DesPassive(UnitBace* my, Skill& /*skill*/) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* passive = my->CheckBuffToGet(conf->buff.RookieNightPassive)) {
    passive->DestroyByPool();
  }
}

void RookieNight::InitUltimate(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  const SkillRef held = RecordOf(*my, skill);
  engine::GameObject* hand = my->bulletPosRight.Get();
  if (BuffBase* charge = my->CheckBuffToAdd(conf->buff.RookieNightUltimate)) {
    // The right hand is passed as the node for the glow, or nullptr when the unit has none. Unlike
    // the passive, this buff begins in the start state, as it has no trigger to wait for.
    charge->Init(BuffType::canNot, my, my, 0.0f, BuffState::start, -1, 1, kChargeTick, 0.0f,
                 hand ? &hand->Trans() : nullptr, held, nullptr);
  }
}

void RookieNight::DesUltimate(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* charge = my->CheckBuffToGet(conf->buff.RookieNightUltimate)) {
    // Unlike DesPassive, this does not destroy the buff directly but tells it which skill has
    // left, so the buff itself settles what becomes of its charge.
    charge->BuffSkillRemove(skill);
  }
}

void RegisterRookieNightKit(engine::ComponentRegistry& registry) {
  registry.Register<RookieNight>("RookieNight");
  registry.Register<BuffRookieNightPassive>("BuffRookieNightPassive");
  registry.Register<BuffRookieNightSkill>("BuffRookieNightSkill");
  registry.Register<BuffRookieNightUltimate>("BuffRookieNightUltimate");
}

}  // namespace game
