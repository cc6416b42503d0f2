/*
 * Implements the shared skill operations, which all begin alike: return on a null caster, then
 * play the weapon sound. After that they part ways. Projectiles are described by a Shot and reach
 * BulletBase through Fire, blasts reach EffectsBase through InitArea, dashes are handed to the
 * caster's skillMov, and blinks go through LandAt. Melee operations share Strike, which decides
 * whether the blow lands. Template names come from the catalogue returned by Conf(), and the
 * operations that depend on it stop when it is null.
 */
#include "kits/common_skills_manager.h"

#include <cmath>

#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "delivery/skill_move_base.h"
#include "kits/kit_support.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// Healing for a full-power strike; it is scaled by the cast's power and not by the caster's
// attack.
constexpr float kThirstyHeal = 20.0f;
constexpr float kBlinkHop = 2.0f;
constexpr float kRandomBlinkReach = 4.0f;
// Used for both dashes and for the missile of SkillChargeBullet, so changing it keeps caster and
// missile at the same speed.
constexpr float kChargeSpeed = 5.0f;

// One projectile of the single-missile table: owner, no target, no attenuation, no wait, no
// volley list, end effect not staying, no end callback.
struct Shot {
  // The names are views that do not own their text, so a Shot must not outlive the catalogue
  // strings it points to.
  std::string_view templateName;
  BulletType type;
  float attack;
  float speed;
  bool collisionDestroy;
  DamageType damageType;
  std::string_view i_Template, o_Template, h_Template;
};

// The flight range is taken from the skill record, not from the Shot, so the same Shot flies
// further for a skill with a larger spellDistance. A node without a BulletBase is not launched.
void Fire(engine::Transform& node, UnitBace& my, const Skill& skill, const SkillPara& para,
          const Shot& shot, const glm::vec4& color) {
  if (auto* bullet = node.Object().GetComponent<BulletBase>()) {
    bullet->Init(&my, shot.type, &para, shot.attack, shot.speed, skill.spellDistance,
                 shot.collisionDestroy, 1, shot.damageType, nullptr, 0.0f, 0.0f, nullptr,
                 shot.i_Template, shot.o_Template, false, shot.h_Template, {}, color);
  }
}

void FireFromMuzzle(UnitBace& my, const Skill& skill, const SkillPara& para, const Shot& shot,
                    const glm::vec4& color) {
  if (engine::Transform* node =
          TakeFromPool(shot.templateName, MuzzleOf(my, para), my.Trans().Rotation())) {
    Fire(*node, my, skill, para, shot, color);
  }
}

// The single-missile operations: the caster's weapon sound, then one projectile from the muzzle
// in the faction's colour. `row` reads the operation's table values from the catalogue.
using ShotRow = Shot (*)(const GameConf& conf, const UnitBace& my);

// `row` is a plain function pointer, so the lambdas passed in cannot capture anything; all they
// need arrives as arguments. It is called only after the caster and the catalogue have been
// checked, which is why it can take both by reference.
void FireOneShot(const CommonSkillsManager& lib, UnitBace* my, const Skill& skill,
                 const SkillPara& para, ShotRow row) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!conf) return;
  FireFromMuzzle(*my, skill, para, row(*conf, *my), lib.FactionColor(*my));
}

// An area effect with only the values that vary among the library's blasts.
void InitArea(EffectsBase& eff, UnitBace& my, const SkillPara& para, std::string_view hit,
              std::string_view clip, DamageType type, DamageRange range, float rangeHeight,
              const glm::vec4& color) {
  // The caster's plain attack is passed here, while the cast's power travels separately inside
  // `para`. Multiplying the power in at this point would count it twice.
  eff.Init(&my, &para, -1.0f, hit, {}, clip, 0.0f, nullptr, static_cast<float>(my.attack), type, {},
           0.0f, BuffType::minus, 0.0f, 0.0f, 0.0f, range, 0.0f, 0.0f, rangeHeight, {}, color);
}

}  // namespace

CommonSkillsManager& CommonSkillsManager::Instance() {
  // Only the pointer is static, so no destructor runs at exit and code running during shutdown can
  // still use the library.
  static CommonSkillsManager* instance = new CommonSkillsManager();  // never destroyed
  return *instance;
}

glm::vec4 CommonSkillsManager::FactionColor(const UnitBace& my) const {
  return IsFriendlySide(my) ? blue : red;
}

bool CommonSkillsManager::Strike(UnitBace& my, UnitBace* target, const SkillPara& skillPara) {
  // The collider is needed for the distance test below, so a target without one cannot be struck.
  if (!target || !target->col) return false;
  const glm::vec3 from = my.Trans().Position();
  const glm::vec3 to = target->Trans().Position();
  const glm::vec3 surface = engine::Physics::ClosestPoint(*target->col, from);
  // Distance from the target's centre to the nearest point of its collider, in effect its radius
  // on the caster's side. With the centre 3.0 away and the surface 2.5 away, reach is 0.5 and the
  // gap left to cover is 2.5, which is what attackDistance must at least equal.
  const float reach = glm::distance(surface, to);
  const float gap = glm::distance(from, to);
  const glm::vec3 toward = to - from;
  // At 90 degrees or more the target is beside or behind the caster. A target standing on the
  // caster's node has no direction and is taken as in front.
  if (glm::length(toward) > 0.0f && glm::dot(my.Trans().Forward(), toward) <= 0.0f) return false;
  if (gap - reach > my.attackDistance) return false;
  // The hit effect appears at the target's hit point if it has one, otherwise at its position.
  const glm::vec3 hitAt = target->beHitPos ? target->beHitPos->Trans().Position() : to;
  // A missing catalogue costs only the visual; the damage below is still dealt.
  if (const GameConf* conf = Conf()) {
    TakeFromPool(conf->h_Effects.h_Hit_blue, hitAt, my.Trans().Rotation());
  }
  // Power scales the attack here: power 0.5 with attack 40 deals 20 before whatever TakeDamage
  // does with it.
  target->TakeDamage(skillPara.power * static_cast<float>(my.attack), &my, DamageType::attack);
  return true;
}

void CommonSkillsManager::AttackNormal(UnitBace* my, UnitBace* target, Skill& /*skill*/,
                                       SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  Strike(*my, target, skillPara);
}

void CommonSkillsManager::AttackThirsty(UnitBace* my, UnitBace* target, Skill& /*skill*/,
                                        SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  // The heal depends on Strike returning true, so a swing that is out of reach or facing away
  // restores nothing. It goes through TakeDamage with the caster as both receiver and source:
  // power 0.5 asks for 10.
  if (Strike(*my, target, skillPara)) {
    my->TakeDamage(skillPara.power * kThirstyHeal, my, DamageType::heal);
  }
}

void CommonSkillsManager::BulletNormal(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                       SkillPara& skillPara) {
  FireOneShot(*this, my, skill, skillPara, [](const GameConf& c, const UnitBace& caster) {
    // The values are positional and must follow the member order of Shot. The last three are the
    // i_, o_ and h_ templates, and those not used are left empty.
    return Shot{c.bullets.MissileCircleRed,
                BulletType::Solo,
                static_cast<float>(caster.attack),
                10.0f,
                false,
                DamageType::attack,
                {},
                c.o_Effects.o_MissileRedSmall,
                {}};
  });
}

// Flies at twice the speed of BulletNormal, and is the one shot in this library with
// collisionDestroy set and a hit template of its own.
void CommonSkillsManager::BulletArrow(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                      SkillPara& skillPara) {
  FireOneShot(*this, my, skill, skillPara, [](const GameConf& c, const UnitBace& caster) {
    return Shot{c.bullets.ArrowCommon,
                BulletType::Solo,
                static_cast<float>(caster.attack),
                20.0f,
                true,
                DamageType::attack,
                {},
                {},
                c.h_Effects.h_Hit_blue};
  });
}

// Unlike BulletNormal this is a Line bullet at half the speed, with a larger end effect.
void CommonSkillsManager::BulletLineMiddle(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                           SkillPara& skillPara) {
  FireOneShot(*this, my, skill, skillPara, [](const GameConf& c, const UnitBace& caster) {
    return Shot{c.bullets.MissileConeRedTail,
                BulletType::Line,
                static_cast<float>(caster.attack),
                5.0f,
                false,
                DamageType::attack,
                {},
                c.o_Effects.o_MissileRedMiddle,
                {}};
  });
}

// Shares speed, attack and damage type with BulletLineMiddle; the Aoe type and the templates are
// what set it apart.
void CommonSkillsManager::BulletAoeLarge(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                         SkillPara& skillPara) {
  FireOneShot(*this, my, skill, skillPara, [](const GameConf& c, const UnitBace& caster) {
    return Shot{c.bullets.MissileStarRed,
                BulletType::Aoe,
                static_cast<float>(caster.attack),
                5.0f,
                false,
                DamageType::attack,
                {},
                c.o_Effects.o_MissileRedLarge,
                {}};
  });
}

// Does not use FireOneShot, because the weapon sound must play once while three missiles leave.
void CommonSkillsManager::Bullet3Small(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                       SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!conf) return;
  const glm::vec3 euler = my->Trans().EulerAngles();
  // One Shot serves all three missiles. Its damage is magic but grows with the attack stat: attack
  // 50 gives 10 + 0.4 * 50 = 30 for each missile.
  const Shot shot{conf->bullets.MissileCircleRed,
                  BulletType::Solo,
                  10.0f + 0.4f * static_cast<float>(my->attack),
                  10.0f,
                  false,
                  DamageType::magic,
                  {},
                  conf->o_Effects.o_MissileRedSmall,
                  {}};
  // Only the yaw is spread: a caster facing 90 sends missiles at 70, 90 and 110, each keeping the
  // caster's pitch and roll. If the pool yields no node for one, the others still fly.
  for (const float offset : {-20.0f, 0.0f, 20.0f}) {
    engine::Transform* node = PoolManager::Instance().GetObj(shot.templateName);
    if (!node) continue;
    node->SetPosition(MuzzleOf(*my, skillPara));
    node->SetLocalEulerAngles({euler.x, euler.y + offset, euler.z});
    Fire(*node, *my, skill, skillPara, shot, FactionColor(*my));
  }
}

void CommonSkillsManager::SkillBlink(UnitBace* my, UnitBace* target, Skill& /*skill*/,
                                     SkillPara& /*skillPara*/) {
  if (!my) return;
  PlayWeaponSound(*my);
  if (!target) return;
  engine::Transform& node = my->Trans();
  const glm::vec3 d = node.Position() - target->Trans().Position();
  const glm::quat q = engine::Transform::FromEuler(d) * node.Rotation();
  // A rotation does not change length, so the requested hop is 2 units however far away the target
  // is.
  LandAt(*my, node.Position() + q * glm::vec3(0.0f, 0.0f, kBlinkHop));
  // Done after landing, because the direction to the target depends on the new position.
  my->LookAtPos(target->Trans().Position());
}

void CommonSkillsManager::SkillRandomBlink(UnitBace* my, UnitBace* target, Skill& /*skill*/,
                                           SkillPara& /*skillPara*/) {
  if (!my) return;
  PlayWeaponSound(*my);
  const glm::vec3 p = engine::World::Current().Rng().InsideUnitSphere();
  const glm::vec3 at = my->Trans().Position();
  // Only x and z of the random point are used, so the hop is at most 4 units along the ground: p =
  // (0.5, 0.3, -0.25) asks for +2 in x and -1 in z. The requested height is always 0.
  LandAt(*my, {at.x + kRandomBlinkReach * p.x, 0.0f, at.z + kRandomBlinkReach * p.z});
  // The target is optional here, unlike in SkillBlink; without one the caster keeps its facing.
  if (target) my->LookAtPos(target->Trans().Position());
}

void CommonSkillsManager::SkillCharge(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                      SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!my->skillMov || !conf) return;
  // The mover is given no SkillPara, so the power must be multiplied in here: power 1.5 with
  // attack 20 passes 30.
  my->skillMov->Init(my->Trans().Forward(), skill.spellDistance, kChargeSpeed, {}, false, false,
                     skillPara.power * static_cast<float>(my->attack), DamageType::attack, {}, {},
                     {}, conf->h_Effects.h_Hit_blue);
}

void CommonSkillsManager::SkillChargeBullet(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                            SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!conf) return;
  // The missile starts at the caster's own position instead of the muzzle, since the two are to
  // travel together.
  if (engine::Transform* node = TakeFromPool(conf->bullets.MissileConeRedTail,
                                             my->Trans().Position(), my->Trans().Rotation())) {
    glm::vec3 euler = node->LocalEulerAngles();
    euler.x = 0.0f;  // flies level
    node->SetLocalEulerAngles(euler);
    Fire(*node, *my, skill, skillPara,
         {conf->bullets.MissileConeRedTail,
          BulletType::Line,
          static_cast<float>(my->attack),
          kChargeSpeed,
          false,
          DamageType::magic,
          conf->i_Effects.i_DarkFlame,
          conf->o_Effects.o_MissileRedMiddle,
          {}},
         FactionColor(*my));
  }
  // The dash covers the same distance at the same speed as the missile but carries no damage, so
  // only the missile hurts. It does not depend on the missile and runs even if the pool gave none.
  if (my->skillMov) {
    my->skillMov->Init(my->Trans().Forward(), skill.spellDistance, kChargeSpeed, {}, false, false,
                       0.0f, DamageType::no, {}, {}, {}, {});
  }
}

void CommonSkillsManager::SkillSpawnTreasure(UnitBace* my, UnitBace* /*target*/, Skill& /*skill*/,
                                             SkillPara& /*skillPara*/) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!conf) return;
  // A single draw picks both templates, so the spawn effect and the point effect are always of the
  // same kind.
  const bool hp = engine::World::Current().Rng().Range(0, 2) == 0;
  const std::string& spawn = hp ? conf->effectsItem.HpSpawn : conf->effectsItem.MpSpawn;
  const std::string& point = hp ? conf->effectsItem.HPoint : conf->effectsItem.MPoint;
  engine::Transform* node = TakeFromPool(spawn, my->Trans().Position(), my->Trans().Rotation());
  if (auto* eff = node ? node->Object().GetComponent<EffectsBase>() : nullptr) {
    // The effect gets no owner, no cast parameters and no damage, so it is not tied to the caster
    // once it appears.
    eff->Init(nullptr, nullptr, -1.0f, {}, point, {}, 0.0f, nullptr, 0.0f, DamageType::no, {}, 0.0f,
              BuffType::minus, 0.0f, 0.0f, 0.0f, DamageRange::no, 0.0f, 0.0f, 0.0f, {}, kNoColor);
  }
}

void CommonSkillsManager::SkillAreaShake(UnitBace* my, UnitBace* /*target*/, Skill& /*skill*/,
                                         SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!conf) return;
  engine::Transform* node = PoolManager::Instance().GetObj(conf->effects.ExpandAura);
  if (!node) return;
  node->SetPosition(my->Trans().Position());  // keeps its own rotation
  if (auto* eff = node->Object().GetComponent<EffectsBase>()) {
    InitArea(*eff, *my, skillPara, conf->h_Effects.h_Hit_blue, {}, DamageType::attack,
             DamageRange::cylinder, 0.5f, FactionColor(*my));
  }
  // The shake needs a node from the pool but not an EffectsBase on it.
  ShakeMainCamera(0.25f, 0.1f);
}

void CommonSkillsManager::SkillFarCircleArea(UnitBace* my, UnitBace* target, Skill& /*skill*/,
                                             SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!target || !conf) return;
  // The blast takes its place and rotation from the target, while its attack and colour come from
  // the caster. Without a target only the weapon sound is heard.
  engine::Transform* node =
      TakeFromPool(conf->effects.FireBlast, target->Trans().Position(), target->Trans().Rotation());
  if (auto* eff = node ? node->Object().GetComponent<EffectsBase>() : nullptr) {
    InitArea(*eff, *my, skillPara, {}, conf->sounds.MagicBurst, DamageType::magic, DamageRange::no,
             0.0f, FactionColor(*my));
  }
}

void CommonSkillsManager::SkillShortCleave(UnitBace* my, UnitBace* /*target*/, Skill& /*skill*/,
                                           SkillPara& skillPara) {
  if (!my) return;
  PlayWeaponSound(*my);
  const GameConf* conf = Conf();
  if (!conf) return;
  engine::Transform* node = PoolManager::Instance().GetObj(conf->effects.StarCleave);
  if (!node) return;
  node->SetPosition(my->Trans().Position());
  // The caster's world angles are written as the node's local ones, so the slash faces the way the
  // caster does as long as the node has no rotated parent.
  node->SetLocalEulerAngles(my->Trans().EulerAngles());
  if (auto* eff = node->Object().GetComponent<EffectsBase>()) {
    InitArea(*eff, *my, skillPara, conf->h_Effects.h_Slash_red, {}, DamageType::magic,
             DamageRange::no, 0.0f, FactionColor(*my));
  }
}

}  // namespace game
