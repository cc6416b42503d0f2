/*
 * Fills the archer's four skill slots and carries out their casts. The three shots gather what
 * differs between them in an Arrow and hand it to Shoot, which takes the projectile from the pool
 * and starts it; the heavy shot then throws the archer backwards. The passive and the ultimate
 * each also keep a buff on the unit, created and removed by the bindings in their records. The
 * operations use the unit passed as `my` and not the object they are bound to.
 */
#include "kits/goblin_archer.h"

#include <memory>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "delivery/skill_move_base.h"
#include "kits/goblin_archer_passive.h"
#include "kits/goblin_archer_ultimate.h"
#include "kits/kit_support.h"
#include "platform/data/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {
namespace {

constexpr float kArrowSpeed = 20.0f;
// The record's range of 10 gives a flight of 13 units. The heavy and magic arrows end at their
// skill's range.
constexpr float kArrowExtraRange = 3.0f;  // the plain arrow flies past the attack's range
constexpr float kHeavyArrowBonus = 20.0f;
constexpr float kMagicArrowSpeed = 30.0f;
constexpr float kMagicBase = 70.0f, kMagicPerMagic = 0.85f;
// Scaled by how full the charge is: half a charge adds 0.3.
constexpr float kChargeBonus = 0.6f;  // damage share added by a full charge
constexpr float kLeapDistance = 4.0f, kLeapSpeed = 10.0f;

// Everything one of the archer's arrows varies; the rest is the same for all three: no target,
// no attenuation, no wait, no volley, not ending on scenery, no end callback, the template's
// colour.
struct Arrow {
  // The string views own no text. An Arrow is built for a single Shoot call, and the names it
  // points to must live until that call ends.
  std::string_view templateName;
  BulletType type;
  float attack;
  float speed;
  float range;
  DamageType damageType;
  std::string_view i_Template, o_Template;
  bool o_TemplateStay;
  std::string_view h_Template;
};

// Takes the arrow from the pool at the cast's muzzle with the caster's rotation and sets it off;
// returns its node (nullptr when the template is missing).
engine::Transform* Shoot(UnitBace& my, const SkillPara& para, const Arrow& arrow) {
  engine::Transform* node =
      TakeFromPool(arrow.templateName, MuzzleOf(my, para), my.Trans().Rotation());
  auto* bullet = node ? node->Object().GetComponent<BulletBase>() : nullptr;
  // A pooled object without a BulletBase is never started, but its node is still returned, already
  // placed and turned like the caster.
  if (!bullet) return node;
  bullet->Init(&my, arrow.type, &para, arrow.attack, arrow.speed, arrow.range, false, 1,
               arrow.damageType, nullptr, 0.0f, 0.0f, nullptr, arrow.i_Template, arrow.o_Template,
               arrow.o_TemplateStay, arrow.h_Template, {}, kNoColor);
  return node;
}

// Turns `my` about its vertical axis to face `point` at once.
void FaceNow(UnitBace& my, const glm::vec3& point) {
  // Taking the archer's own height keeps the turn level, so a target on higher or lower ground
  // does not tip the model or the shot.
  glm::vec3 flat = point;
  flat.y = my.Trans().Position().y;
  // When the point is straight above, below or at the archer, no horizontal direction is left to
  // look along, so the facing stays as it is.
  if (glm::length(flat - my.Trans().Position()) > 1e-5f) my.Trans().LookAt(flat);
}

}  // namespace

void GoblinArcher::InitSkill(SkillUnit& skillSet) {
  UnitBace::InitSkill(skillSet);
  // Unlike a purely bound passive, this record has a cast operation too: InitPassive creates the
  // buff and MyPassive triggers it.
  RenewSkill(skillSet.passive, {.name = SkillName::ダブル射撃,
                                .spell = SpellType::no,
                                .slot = SkillAni::passive,
                                .coolTime = 10.0f,
                                .canMoveDontBreak = true,
                                .skill = SkillOperation::Of<&GoblinArcher::MyPassive>(this),
                                .inIt = SkillBinding::Of<&GoblinArcher::InitPassive>(this),
                                .desIt = SkillBinding::Of<&GoblinArcher::DesPassive>(this)});
  RenewSkill(skillSet.attack, {.name = SkillName::射て,
                               .spell = SpellType::click,
                               .slot = SkillAni::attack,
                               .spellDistance = 10.0f,
                               .max = 5,
                               .skill = SkillOperation::Of<&GoblinArcher::MyAttack>(this)});
  RenewSkill(skillSet.skill, {.name = SkillName::射撃ノックバック,
                              .spell = SpellType::click,
                              .slot = SkillAni::skill,
                              .aiType = AiType::runAway,
                              .spellDistance = 10.0f,
                              .cost = 15,
                              .coolTime = 5.0f,
                              .isAssDir = true,
                              .skill = SkillOperation::Of<&GoblinArcher::MySkill>(this)});
  // chargePara here is the full charge, 3. MyUltimate divides the cast's own charge by it, so
  // raising it makes the same charge count for less.
  RenewSkill(skillSet.ultimate, {.name = SkillName::マジック矢,
                                 .spell = SpellType::click,
                                 .slot = SkillAni::ultimate,
                                 .spellDistance = 11.0f,
                                 .cost = 50,
                                 .coolTime = 7.0f,
                                 .chargePara = 3.0f,
                                 .skill = SkillOperation::Of<&GoblinArcher::MyUltimate>(this),
                                 .inIt = SkillBinding::Of<&GoblinArcher::InitUltimate>(this),
                                 .desIt = SkillBinding::Of<&GoblinArcher::DesUltimate>(this)});
}

void GoblinArcher::MyAttack(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                            SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  PlayWeaponSound(*my);
  // The arrow follows the archer's current facing; the target argument is not used, so the facing
  // has to be right before the cast arrives here.
  Shoot(*my, skillPara,
        {conf->bullets.ArrowGoblinArcher, BulletType::Solo, static_cast<float>(my->attack),
         kArrowSpeed, skill.spellDistance + kArrowExtraRange, DamageType::attack,
         conf->i_Effects.i_ArrowGoblinArcher, conf->o_Effects.o_ArrowGoblinArcher, true,
         conf->h_Effects.h_Hit_blue});
}

void GoblinArcher::MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  // Comes before the turns below, which set the rotation directly.
  my->CancelRotate();
  // Read from the cast, not from the record: the record's isAssDir belongs to the skill, this one
  // to the single cast. An assisted direction takes priority over a target; with neither, the
  // archer shoots the way it already faces.
  if (skillPara.isAssDir) {
    // The assisted direction is where the archer leaps to, so it shoots the other way; the
    // repeated shot finds it already turned.
    if (!skillPara.isDouble) {
      // A yaw of 30 becomes 210, so the leap, which goes against the arrow, ends up along the
      // assisted 30. Turning again on the repeated shot would swap the two directions.
      glm::vec3 euler = my->Trans().LocalEulerAngles();
      euler.y += 180.0f;
      my->Trans().SetLocalEulerAngles(euler);
    }
  } else if (target) {
    FaceNow(*my, target->Trans().Position());
  }
  PlayWeaponSound(*my);
  // The turn has to be finished by now, because Shoot copies the archer's rotation to the arrow.
  // With 50 attack the heavy arrow carries 70.
  engine::Transform* arrow =
      Shoot(*my, skillPara,
            {conf->bullets.ArrowGoblinArcherBig, BulletType::Line,
             static_cast<float>(my->attack) + kHeavyArrowBonus, kArrowSpeed, skill.spellDistance,
             DamageType::attack, conf->i_Effects.i_ArrowGoblinArcherBig,
             conf->o_Effects.o_ArrowGoblinArcherBig, true, conf->h_Effects.h_Hit_blue});
  // A unit without a skill mover still shoots; it just does not leap.
  if (!my->skillMov) return;
  // The arrow's own forward gives the line of the shot. If the pool had no arrow, the archer's
  // facing stands in, so the leap still happens.
  const glm::vec3 back = -(arrow ? arrow->Forward() : my->Trans().Forward());
  // The leap covers 4 units and deals no damage itself (DamageType::no).
  my->skillMov->Init(back, kLeapDistance, kLeapSpeed, {}, false, true, 0.0f, DamageType::no, {},
                     conf->s_Effects.s_ArrowGoblinArcher, {}, {});
}

void GoblinArcher::MyUltimate(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                              SkillPara& skillPara) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  PlayWeaponSound(*my);
  // A record with no full charge set counts as uncharged, which avoids a division by zero. The
  // ratio is used as it comes, so the cast's charge is expected to lie between 0 and the record's
  // chargePara.
  const float charge = skill.chargePara > 0.0f ? skillPara.chargePara / skill.chargePara : 0.0f;
  // With 100 magic the base is 70 + 85 = 155. A charge of 1.5 out of 3 multiplies it by 1.3 to
  // 201.5, a full one by 1.6 to 248.
  const float damage = (kMagicBase + kMagicPerMagic * static_cast<float>(my->magic)) *
                       (1.0f + kChargeBonus * charge);
  Shoot(*my, skillPara,
        {conf->bullets.ArrowGoblinArcherMagic,
         BulletType::Line,
         damage,
         kMagicArrowSpeed,
         skill.spellDistance,
         DamageType::magic,
         conf->i_Effects.i_ArrowGoblinArcherBigMagic,
         {},
         false,
         conf->h_Effects.h_ArrowGoblinArcherBigMagic});
  // Clears the charge held on the record once the arrow is away. The damage above came from the
  // cast's own copy in skillPara, so this does not affect it.
  skill.nowChargePara = 0.0f;
}

void GoblinArcher::MyPassive(UnitBace* my, UnitBace* /*target*/, Skill& /*skill*/,
                             SkillPara& /*skillPara*/) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  // Names the wait state, the one InitPassive creates the buff in. The shot itself is left to the
  // buff.
  my->CheckBuffStateToRun(conf->buff.GoblinArcherPassive, BuffState::wait, nullptr);
}

void GoblinArcher::InitPassive(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  const SkillRef record = RecordOf(*my, skill);
  // The record is looked up first, so no buff is requested when the unit has no record for this
  // skill. Both InitPassive and InitUltimate then leave the unit without the buff.
  BuffBase* buff = record ? my->CheckBuffToAdd(conf->buff.GoblinArcherPassive) : nullptr;
  if (!buff) return;
  buff->Init(BuffType::canNot, my, my, 0.0f, BuffState::wait, -1, 1, 1.0f, 0.0f, nullptr, record,
             nullptr);
}

void GoblinArcher::DesPassive(UnitBace* my, Skill& /*skill*/) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* buff = my->CheckBuffToGet(conf->buff.GoblinArcherPassive)) buff->DestroyByPool();
}

void GoblinArcher::InitUltimate(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  const SkillRef record = RecordOf(*my, skill);
  BuffBase* buff = record ? my->CheckBuffToAdd(conf->buff.GoblinArcherUltimate) : nullptr;
  if (!buff) return;
  // The right-hand bullet point is optional: without it the buff receives a null transform, so its
  // code has to accept one.
  engine::GameObject* hand = my->bulletPosRight.Get();
  buff->Init(BuffType::canNot, my, my, 0.0f, BuffState::start, -1, 1, 1.0f, 0.0f,
             hand ? &hand->Trans() : nullptr, record, nullptr);
}

void GoblinArcher::DesUltimate(UnitBace* my, Skill& skill) {
  const GameConf* conf = Conf();
  if (!my || !conf) return;
  if (BuffBase* buff = my->CheckBuffToGet(conf->buff.GoblinArcherUltimate)) {
    // Unlike DesPassive, this does not destroy the buff directly but tells it which skill record
    // is leaving.
    buff->BuffSkillRemove(skill);
  }
}

void RegisterGoblinArcherKit(engine::ComponentRegistry& registry) {
  registry.Register<GoblinArcher>("GoblinArcher");
  registry.Register<BuffGoblinArcherPassive>("BuffGoblinArcherPassive");
  registry.Register<BuffGoblinArcherUltimate>("BuffGoblinArcherUltimate");
}

}  // namespace game
