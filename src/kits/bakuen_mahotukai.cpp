/*
 * Turns the wizard's clip events into bolts, a flame trail and explosions. Both bolts are placed
 * by PlaceBolt and then armed through the shot's Init. The trail and the blasts find their victims
 * with FoesNear, which refills the shared foes_ buffer that the caller walks straight away. The
 * trail is a routine spread over several waits, and it remembers whom it struck in DamageList2 and
 * DamageList3.
 */
#include "kits/bakuen_mahotukai.h"

#include <algorithm>

#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "kits/kit_support.h"
#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace game {
namespace {

constexpr int kUnitLayer = 8;

bool Holds(const std::vector<engine::ObjectHandle>& list, const engine::GameObject& object) {
  return std::find(list.begin(), list.end(), object.Handle()) != list.end();
}

}  // namespace

const engine::OperationTable& BakuenMahotukai::ClassOperations() {
  static const engine::OperationTable table(
      &UnitBace::ClassOperations(),
      {engine::Operation::Of<&BakuenMahotukai::Attack>("Attack"),
       engine::Operation::Of<&BakuenMahotukai::Attack1_2>("Attack1_2"),
       engine::Operation::Of<&BakuenMahotukai::Attack2_2>("Attack2_2"),
       engine::Operation::Of<&BakuenMahotukai::Attack3>("Attack3"),
       engine::Operation::Of<&BakuenMahotukai::Attack3_2>("Attack3_2")});
  return table;
}

void BakuenMahotukai::Read(const engine::FieldReader& fields) {
  UnitBace::Read(fields);
  fields.Read("bolt", bolt);
  fields.Read("AutoAttack", AutoAttack);
}

void BakuenMahotukai::InitSkill(SkillUnit& skillSet) {
  UnitBace::InitSkill(skillSet);
  // A template named in the data wins; the catalogue's fills in when that is empty.
  if (bolt.empty()) {
    if (const GameConf* conf = Conf()) bolt = conf->bullets.Fireball;
  }
  near_.reserve(16);
  foes_.reserve(16);
  DamageList2.reserve(16);
  DamageList3.reserve(16);
  skillSet.attack = MakeSkill({.name = SkillName::ダークフレーム,
                               .spell = SpellType::click,
                               .slot = SkillAni::attack,
                               .aiType = AiType::keepHome,
                               .spellDistance = kBoltRange,
                               .max = 5,
                               .coolTime = 0.8f});
  skillSet.skill = MakeSkill({.name = SkillName::炎爆,
                              .spell = SpellType::click,
                              .slot = SkillAni::skill,
                              .aiType = AiType::keepHome,
                              .spellDistance = 8.0f,
                              .coolTime = 8.0f});
  skillSet.ultimate = MakeSkill({.name = SkillName::炎骨大葬,
                                 .spell = SpellType::click,
                                 .slot = SkillAni::ultimate,
                                 .aiType = AiType::keepHome,
                                 .spellDistance = 8.0f,
                                 .coolTime = 16.0f});
}

UnitBace* BakuenMahotukai::LivingTarget() const {
  UnitBace* target = Target();
  // A dead target counts as none: Attack's bolt then gets no target to follow, and Blast falls
  // back to a point ahead.
  return target && target->Hp() > 0 ? target : nullptr;
}

engine::Transform* BakuenMahotukai::PlaceBolt(float scale) {
  engine::Transform* muzzle = bulletPosLeft ? &bulletPosLeft->Trans() : &Trans();
  engine::Transform* node = TakeFromPool(bolt, muzzle->Position(), Trans().Rotation());
  if (!node) return nullptr;
  if (UnitBace* target = LivingTarget()) node->LookAt(target->Trans().Position());
  // Pitch and roll are zero and the yaw is the wizard's own, so the bolt leaves level.
  node->SetLocalEulerAngles({0.0f, Trans().LocalEulerAngles().y, 0.0f});
  // Set on every take, since both bolts share one template and a reused one could still be three
  // times the size.
  node->SetLocalScale(glm::vec3(scale));
  return node;
}

void BakuenMahotukai::Attack() {
  if (const GameConf* conf = Conf()) PlaySound(conf->sounds.DamageHit);
  engine::Transform* node = PlaceBolt(1.0f);
  auto* shot = node ? node->Object().GetComponent<BulletBase>() : nullptr;
  if (!shot) return;
  shot->Init(this, BulletType::Solo, nullptr, kBoltAttack, kBoltSpeed, kBoltRange, false, 0,
             DamageType::attack, LivingTarget(), 0.0f, 0.0f, {}, {}, {}, false, {}, {}, kNoColor);
}

void BakuenMahotukai::Attack1_2() {
  if (const GameConf* conf = Conf()) PlaySound(conf->sounds.DamageHit);
  engine::Transform* node = PlaceBolt(kLargeBoltScale);
  auto* shot = node ? node->Object().GetComponent<BulletBase>() : nullptr;
  if (!shot) return;
  const GameConf* conf = Conf();
  // The null target keeps this bolt from homing even when a living target exists.
  shot->Init(this, BulletType::Solo, nullptr, kLargeBoltAttack, kLargeBoltSpeed, kLargeBoltRange,
             false, 0, DamageType::attack, nullptr, 0.0f, 0.0f, {}, {},
             conf ? std::string_view(conf->o_Effects.o_MissileRedLarge) : std::string_view{}, false,
             {}, {}, kNoColor);
}

void BakuenMahotukai::Explosion(const glm::vec3& at, float scale) {
  if (engine::Transform* made = TakeFromPool(kExplosion, at, Trans().Rotation())) {
    made->SetLocalScale(glm::vec3(scale));
  }
}

void BakuenMahotukai::FoesNear(const glm::vec3& at, float radius) {
  foes_.clear();
  // The mask has the single bit 8 set, so volumes on other layers are not returned.
  Object().GetWorld().Get<engine::Physics>().OverlapSphere(at, radius, 1u << kUnitLayer, near_);
  for (engine::Collider* volume : near_) {
    if (!volume->Object().ActiveInHierarchy() || !IsFoeOf(*this, *volume)) continue;
    UnitBace* unit = UnitOf(*volume);
    if (unit && unit->Hp() > 0) foes_.push_back(unit);
  }
}

void BakuenMahotukai::Attack2_2() {
  // The cost is taken once, before the first burst, whether or not the trail hits a foe.
  SetMp(Mp() - 5);
  StartRoutine(Attack2_2_2());
}

engine::Routine BakuenMahotukai::Attack2_2_2() {
  // Emptied so that a foe struck by an earlier trail can be struck twice again.
  DamageList2.clear();
  DamageList3.clear();
  if (UnitBace* target = LivingTarget()) {
    glm::vec3 toward = target->Trans().Position();
    // Aiming at his own height turns him without tilting; the test below spares LookAt a zero
    // direction when both stand on one spot.
    toward.y = Trans().Position().y;
    if (toward != Trans().Position()) Trans().LookAt(toward);
  }
  // Start and direction are fixed here, so the trail runs straight even if the wizard turns or
  // moves during the waits.
  glm::vec3 at = Trans().Position();
  const glm::vec3 ahead = Trans().Forward();
  const GameConf* conf = Conf();
  for (int k = 0; k < kTrailBursts; ++k) {
    // Bursts 0 and 1 go off together; the other nine wait 0.07 s each, about 0.63 s in all.
    if (k >= 2) co_await engine::WaitSeconds{kTrailWait};
    if (conf) PlaySound(conf->sounds.MagicBurst);
    // The gap grows with k: the bursts lie 0, 0.3, 0.9, 1.8 and so on up to 16.5 units out (0.3 x
    // 55). The last gap, 3.0, equals two radii, so neighbouring spheres still touch.
    at += ahead * (static_cast<float>(k) * kTrailStep);
    Explosion(at, 1.5f);
    FoesNear(at, kTrailRadius);
    for (UnitBace* unit : foes_) {
      engine::GameObject& body = unit->Object();
      // The first strike enters a foe in DamageList2, the second in DamageList3, and after that
      // neither branch matches. With magic 20 it takes 16, then 9. Handles are kept instead of
      // pointers because the lists outlive the waits, during which a unit may go away.
      if (!Holds(DamageList2, body) && !Holds(DamageList3, body)) {
        DamageList2.push_back(body.Handle());
        unit->TakeDamage(0.5f * static_cast<float>(magic) + 6.0f, this, DamageType::magic);
      } else if (!Holds(DamageList3, body)) {
        DamageList3.push_back(body.Handle());
        unit->TakeDamage(0.3f * static_cast<float>(magic) + 3.0f, this, DamageType::no);
      }
    }
  }
}

void BakuenMahotukai::Blast(float scale, float radius, float damage) {
  SetMp(Mp() - 10);
  if (const GameConf* conf = Conf()) PlaySound(conf->sounds.MagicBurst);
  const UnitBace* target = LivingTarget();
  const glm::vec3 at =
      target ? target->Trans().Position() : Trans().Position() + Trans().Forward() * kAhead;
  // The look is raised by 1 unit; the strike sphere stays centred on the point itself.
  Explosion(at + glm::vec3(0.0f, 1.0f, 0.0f), scale);
  FoesNear(at, radius);
  for (UnitBace* unit : foes_) unit->TakeDamage(damage, this, DamageType::magic);
}

void BakuenMahotukai::Attack3() {
  // With magic 20 each foe within 5 units takes 32.
  Blast(1.0f, 5.0f, static_cast<float>(magic) + 12.0f);
}

void BakuenMahotukai::Attack3_2() {
  // With magic 20 each foe within 10 units takes 56; the scale of 14 sizes the look and has no
  // bearing on the reach.
  Blast(14.0f, 10.0f, static_cast<float>(magic) + 36.0f);
}

void RegisterBakuenMahotukaiKit(engine::ComponentRegistry& registry) {
  registry.Register<BakuenMahotukai>("BakuenMahotukai");
}

}  // namespace game
