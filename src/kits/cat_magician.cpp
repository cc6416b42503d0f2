/*
 * Supplies the unit's skill records and the methods its animation clips call by name. The records
 * hold only what is needed to choose a skill, such as distance and cooldown, while damage, mana
 * and coins are handled in the clip events. Coins are made through shared state: the caller writes
 * `position`, then calls coinAdd, which places a pooled coin there and returns it. The caller then
 * sets its burst timer, and the coin needs nothing more from the unit.
 */
#include "kits/cat_magician.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "kits/coin.h"
#include "kits/kit_support.h"
#include "platform/anim/animator.h"
#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace game {

// The table is built once and links to the base class's table. Attack2_3 does nothing but is still
// listed, so its name is present beside the others.
const engine::OperationTable& CatMagician::ClassOperations() {
  static const engine::OperationTable table(
      &UnitBace::ClassOperations(), {engine::Operation::Of<&CatMagician::Attack>("Attack"),
                                     engine::Operation::Of<&CatMagician::Attack2>("Attack2"),
                                     engine::Operation::Of<&CatMagician::Attack2_2>("Attack2_2"),
                                     engine::Operation::Of<&CatMagician::Attack2_3>("Attack2_3"),
                                     engine::Operation::Of<&CatMagician::Attack3>("Attack3")});
  return table;
}

void CatMagician::Read(const engine::FieldReader& fields) {
  UnitBace::Read(fields);
  fields.Read("attackClip", attackClip);
}

// The base runs first because the assignments below replace the attack, skill and ultimate
// records. The passive stays as the base left it.
void CatMagician::InitSkill(SkillUnit& skillSet) {
  UnitBace::InitSkill(skillSet);
  skillSet.attack = MakeSkill({.name = SkillName::爪撃,
                               .spell = SpellType::click,
                               .slot = SkillAni::attack,
                               .aiType = AiType::chase,
                               .spellDistance = 1.5f,
                               .max = 5,
                               .coolTime = 0.6f});
  skillSet.skill = MakeSkill({.name = SkillName::防御,
                              .spell = SpellType::click,
                              .slot = SkillAni::skill,
                              .aiType = AiType::chase,
                              .spellDistance = 6.0f,
                              .coolTime = 7.0f});
  skillSet.ultimate = MakeSkill({.name = SkillName::背瞬,
                                 .spell = SpellType::click,
                                 .slot = SkillAni::ultimate,
                                 .aiType = AiType::chase,
                                 .spellDistance = 5.0f,
                                 .coolTime = 12.0f});
}

void CatMagician::PlayAttackClip() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayAtPoint(attackClip, Trans().Position(), kVolume);
  }
}

void CatMagician::Attack() {
  if (anim && anim->GetBool("run")) return;  // no claw while running
  // Played before the target is checked, so a claw that hits nothing is still heard.
  PlayAttackClip();
  UnitBace* target = Target();
  if (!target || target->Hp() <= 0) return;
  const float distance = glm::distance(Trans().Position(), target->Trans().Position());
  const engine::CapsuleCollider* capsule = target->capsuleCol.Get();
  const float radius = capsule ? capsule->radius : 0.0f;
  // Reach is measured to the edge of the target's capsule: at distance 2.0 with radius 0.5 the
  // claw lands if attackMissDistance is at least 1.5. Without a capsule the radius is 0 and the
  // full distance counts.
  if (attackMissDistance >= distance - radius) {
    target->TakeDamage(static_cast<float>(attack), this, DamageType::attack);
  }
}

void CatMagician::Attack2() {
  SetMp(Mp() - 6);
}

Coin* CatMagician::coinAdd() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return nullptr;
  engine::Transform* node = PoolManager::Instance().GetObj(gm->GameConf.Gold);
  if (!node) return nullptr;
  engine::GameObject* made = &node->Object();
  // Only x and z of `position` are used; the height is the fixed kCoinHeight, whatever y the
  // caller stored.
  made->Trans().SetPosition({position.x, kCoinHeight, position.z});
  made->Trans().SetRotation(Trans().Rotation());
  if (auto* sphere = made->GetComponent<engine::SphereCollider>()) sphere->radius = kCoinRadius;
  if (auto* body = made->GetComponent<engine::Rigidbody>()) {
    // Or-ing keeps the constraints the body already has and adds the one that holds the coin at
    // its height.
    body->constraints |= engine::Rigidbody::kFreezePositionY;
  }
  coin = made->Handle();
  Coin* coinMade = made->GetComponent<Coin>();
  // This resets canPickUp and cancels timers, so callers must set both after coinAdd returns, not
  // before.
  if (coinMade) coinMade->TakenFromPool();
  return coinMade;
}

// Accepts null, so the result of coinAdd can be passed straight in.
void CatMagician::coinWaitBoom(Coin* which, float waitTime) {
  if (which) which->BurstAfter(waitTime);
}

void CatMagician::Attack2_2() {
  PlayAttackClip();
  const float yaw = Trans().LocalEulerAngles().y;
  // Seven coins, 30 degrees apart, cover the half circle in front: with a yaw of 30 they face from
  // 120 down to -60.
  for (const float offset : {90.0f, 60.0f, 30.0f, 0.0f, -30.0f, -60.0f, -90.0f}) {
    position = Trans().Position();
    Coin* made = coinAdd();
    if (!made) continue;
    engine::Transform& node = made->Trans();
    node.SetLocalEulerAngles({0.0f, offset + yaw, 0.0f});
    // The coin must be turned before this step, since its own forward direction decides where it
    // moves, one unit out from the unit.
    node.SetPosition(node.Position() + node.Forward());
    made->canPickUp = true;
    made->BurstAfter(kScatteredCoinLife);
  }
  engine::Random& rng = Object().GetWorld().Rng();
  // Integer division drops the remainder: magic 10 gives 2 extra coins, magic 3 gives none.
  for (int i = 0; i < magic / kMagicPerCoin; ++i) {
    position = Trans().Position() + rng.InsideUnitSphere();
    if (Coin* made = coinAdd()) {
      made->canPickUp = true;
      made->BurstAfter(kScatteredCoinLife);
    }
  }
}

void CatMagician::Attack3() {
  PlayAttackClip();
  position = Trans().Position();
  coinWaitBoom(coinAdd(), 0.5f);
  LandAt(*this, Trans().Position() + Trans().Forward() * kLeap);
  // Read again after the leap, so the second coin lies where the unit actually ended up. Neither
  // coin sets canPickUp, so both stay impossible to pick up.
  position = Trans().Position();
  coinWaitBoom(coinAdd(), 1.5f);
}

void RegisterCatMagicianKit(engine::ComponentRegistry& registry) {
  registry.Register<CatMagician>("CatMagician");
  registry.Register<Coin>("Coin");
}

}  // namespace game
