/*
 * Turns the bearer's attacks, casts and target changes into extra strikes. Handlers hooked into
 * the bearer's event lists fill a RuneArea with owner, attack, damage type and any buff to apply,
 * then hand it to PlaceArea with an effect from the configuration, or to StartArea when the effect
 * object is already at hand; the magic arrow launches a pooled bullet instead. The mana aura and
 * the thunderbolts hook no event and work from BuffLoop. Two of the buffs sit on the struck units:
 * the evil eye's blast applies a mark that its own handler checks before striking again, and the
 * ice fields apply a slow.
 */
#include "runes/buff_rune_strikes.h"

#include <algorithm>
#include <vector>

#include "core/quest_state.h"
#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "kits/kit_support.h"
#include "platform/data/field_reader.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"
#include "runes/rune_buff_support.h"
#include "units/unit_bace.h"

namespace game {

// --- mana aura ----------------------------------------------------------------------------

float BuffRuneManaAura::Attack() const {
  const UnitBace* bearer = my.Get();
  // With value 20 and 500 maximum mana this gives 20 + 15 = 35; without a bearer the mana share is
  // 0.
  return value + 0.03f * static_cast<float>(bearer ? bearer->mpMax : 0);
}

void BuffRuneManaAura::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  Trans().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!effect) effect = Object().GetComponent<EffectsBase>();
  if (!particle) particle = Object().GetComponentInChildren<engine::ParticleEmitter>(true);
  // The level sets the size of the particle burst, so a level gained shows when the buff is added
  // again.
  if (engine::ParticleEmitter* emitter = particle.Get()) emitter->burstCount = buffLv;
  EffectsBase* area = effect.Get();
  if (!area) return;
  // A new level starts the aura afresh; its strike period must not run twice.
  area->CancelInvoke("RefreshCollider");
  RuneArea settings;
  settings.owner = bearer;
  settings.destroyTime = 0.0f;
  settings.attack = Attack();
  settings.damageType = DamageType::no;
  settings.buffType = BuffType::minus;
  settings.range = DamageRange::cylinder;
  settings.loopTime = 0.5f;
  settings.rangeHeight = 0.5f;
  StartArea(*area, settings);
}

void BuffRuneManaAura::BuffLoop() {
  EffectsBase* area = effect.Get();
  const float a = Attack();
  if (!area || a == 0.0f) return;
  // Rewriting the running area's attack lets it follow the bearer's maximum mana without a
  // restart, which would disturb the strike period. The power factor has to be applied here again
  // because the whole value is replaced.
  area->attack = a * (area->skillPara ? area->skillPara->power : 1.0f);
}

void BuffRuneManaAura::BuffRemove() {
  if (EffectsBase* area = effect.Get()) {
    // Both lists belong to the area component, so they are emptied here to keep entries of this
    // aura out of a later one.
    area->executedList.clear();
    area->onceExecutedList.clear();
  }
}

// --- evil eye of the abyss ----------------------------------------------------------------

void BuffRuneEyesAbyss::BuffFirstAdd() {
  if (UnitBace* bearer = my.Get()) {
    bearer->targetChangeEffects.Subscribe<&BuffRuneEyesAbyss::BuffRun>(this);
  }
}

void BuffRuneEyesAbyss::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->targetChangeEffects.Unsubscribe<&BuffRuneEyesAbyss::BuffRun>(this);
  }
}

void BuffRuneEyesAbyss::BuffRun(UnitBace* target) {
  UnitBace* bearer = my.Get();
  const GameConf* conf = Conf();
  if (!bearer || !target || !conf) return;
  // The blast below applies this mark itself, so turning back to the same target within 5 s raises
  // no second blast.
  if (target->CheckBuff(conf->runeBuff.RuneEyesTime)) return;
  const float base = value;
  RuneArea blast;
  blast.owner = bearer;
  blast.clip = conf->sounds.MagicBurst;
  blast.attack =
      value + 0.4f * static_cast<float>(bearer->magic) + 0.1f * static_cast<float>(target->Hp());
  blast.damageType = DamageType::magic;
  blast.buffAdd = conf->runeBuff.RuneEyesTime;
  blast.buffTime = 5.0f;
  blast.buffType = BuffType::plus;
  // Works out the damage for the unit it is given, from that unit's current hit points. It
  // captures the base by value and so doesn't reach back into this buff. With base 50, magic 100
  // and a unit at 300 hit points it returns 50 + 10 + 60 = 120.
  blast.damage = [base](UnitBace* attacker, UnitBace* unit) {
    const float magic = attacker ? static_cast<float>(attacker->magic) : 0.0f;
    if (!unit) return base + 0.1f * magic;
    return base + 0.1f * magic + 0.2f * static_cast<float>(unit->Hp());
  };
  PlaceArea(conf->runeEffects.DarkBlast, target->Trans().Position(), target->Trans().Rotation(),
            blast);
}

void BuffRuneEyesTime::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  if (fields.Has("circle")) fields.ReadRef("circle", circle);
}

void BuffRuneEyesTime::BuffAdd() {
  // A renewed mark starts again with a full ring.
  fillAmount = 1.0f;
  if (engine::GameObject* ring = circle.Get()) ring->Trans().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void BuffRuneEyesTime::BuffLoop() {
  // Without a duration there is no share of time to show, and the division below would be by zero.
  if (destroyTime <= 0.0f) return;
  // After 2 s of a 5 s mark the share is 1 - 0.4 = 0.6; the clamp keeps it from going negative on
  // a late last step.
  fillAmount = std::clamp(1.0f - timeCount / destroyTime, 0.0f, 1.0f);
  if (engine::GameObject* ring = circle.Get()) {
    ring->Trans().SetLocalScale({fillAmount, 1.0f, fillAmount});
  }
}

// --- magic arrow --------------------------------------------------------------------------

void BuffRuneMagicArrow::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  if (fields.Has("Point1")) fields.ReadRef("Point1", Point1);
  if (fields.Has("Point2")) fields.ReadRef("Point2", Point2);
}

void BuffRuneMagicArrow::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // Only level 1 hooks the attack event. Level 2 just shows the second launch point and relies on
  // the hook already in place, so the buff has to pass through level 1 first.
  if (buffLv == 1) {
    if (engine::GameObject* p2 = Point2.Get()) p2->SetActive(false);
    bearer->useAttackEffects.Subscribe<&BuffRuneMagicArrow::BuffAttack>(this);
  } else if (buffLv == 2) {
    if (engine::GameObject* p2 = Point2.Get()) p2->SetActive(true);
  }
}

void BuffRuneMagicArrow::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useAttackEffects.Unsubscribe<&BuffRuneMagicArrow::BuffAttack>(this);
  }
}

void BuffRuneMagicArrow::BuffAttack(UnitBace* target, Skill& /*skill*/, SkillPara& skillPara) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  Fire(Point1, *bearer, target, skillPara);
  if (buffLv >= 2) Fire(Point2, *bearer, target, skillPara);
}

void BuffRuneMagicArrow::Fire(const engine::ObjectHandle& point, UnitBace& bearer, UnitBace* target,
                              const SkillPara& skillPara) {
  const GameConf* conf = Conf();
  engine::GameObject* launch = point.Get();
  if (!conf || !launch) return;
  engine::Transform& from = launch->Trans();
  // Without a target the aim is one unit ahead of the launch point along the bearer's facing, so
  // the arrow flies straight on.
  const glm::vec3 aim =
      target ? target->Trans().Position() : from.Position() + bearer.Trans().Forward();
  from.LookAt(aim);
  glm::vec3 angles = from.EulerAngles();
  angles.x = 0.0f;  // level: keep the yaw and roll only
  from.SetEulerAngles(angles);
  engine::Transform* node =
      TakeFromPool(conf->bullets.ArrowMagicArrowLight, from.Position(), from.Rotation());
  BulletBase* arrow = node ? node->Object().GetComponent<BulletBase>() : nullptr;
  if (!arrow) return;
  // With value 0.2, attack 100 and magic 40 this is 5 + 20 + 4 = 29.
  const float attack = 5.0f + value * static_cast<float>(bearer.attack) +
                       0.5f * value * static_cast<float>(bearer.magic);
  arrow->Init(&bearer, BulletType::Solo, &skillPara, attack, 20.0f, 11.0f, false, 0,
              DamageType::magicArrow, nullptr, 0.0f, 0.0f, nullptr, {}, {}, false, {}, {},
              kNoColor);
}

// --- aftershock ---------------------------------------------------------------------------

void BuffRuneAttackAftershock::BuffFirstAdd() {
  if (UnitBace* bearer = my.Get()) {
    bearer->attackAfterShockEffects.Subscribe<&BuffRuneAttackAftershock::BuffUse>(this);
  }
}

void BuffRuneAttackAftershock::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->attackAfterShockEffects.Unsubscribe<&BuffRuneAttackAftershock::BuffUse>(this);
  }
}

void BuffRuneAttackAftershock::BuffUse(engine::Transform* position) {
  UnitBace* bearer = my.Get();
  const GameConf* conf = Conf();
  if (!bearer || !position || !conf) return;
  RuneArea ring;
  ring.owner = bearer;
  // With value 0.5 and attack 80 the ring's attack is 10 + 40 = 50.
  ring.attack = 10.0f + value * static_cast<float>(bearer->attack);
  ring.damageType = DamageType::attackAftershock;
  ring.range = DamageRange::cylinder;
  ring.rangeHeight = 0.5f;
  PlaceArea(conf->runeEffects.AftershockAura, position->Position(), position->Rotation(), ring);
}

// --- attack enchantment -------------------------------------------------------------------

void BuffRuneAttackEnchant::BuffFirstAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->useSkillEffects.Subscribe<&BuffRuneAttackEnchant::OnSkill>(this);
  particle = Object().GetComponentInChildren<engine::ParticleEmitter>(true);
  SetGlow(0);
}

void BuffRuneAttackEnchant::SetGlow(int maxParticles) {
  if (engine::ParticleEmitter* glow = particle.Get()) glow->maxParticles = maxParticles;
  // Restarting the object restarts the emitter with its new budget.
  Object().SetActive(false);
  Object().SetActive(true);
}

void BuffRuneAttackEnchant::OnSkill(UnitBace* /*target*/, Skill& /*skill*/, SkillPara& /*p*/) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // The two attack hooks go in only when no charge is left, so they aren't added twice. A cast
  // while charges remain just refills them: with buffLv 3 and one left, the count returns to 3,
  // not 4.
  if (useTimes <= 0) {
    bearer->useAttackEffects.Subscribe<&BuffRuneAttackEnchant::OnAttack>(this);
    bearer->attackOnceEffects.Subscribe<&BuffRuneAttackEnchant::BuffUse>(this);
    SetGlow(kGlowOn);
  }
  useTimes = buffLv;
}

void BuffRuneAttackEnchant::OnAttack(UnitBace* /*target*/, Skill& /*skill*/, SkillPara& /*p*/) {
  UnitBace* bearer = my.Get();
  if (!bearer || useTimes <= 0) return;
  // With buffLv 3 the first two attacks leave here with 2 and 1 charges remaining; the third goes
  // on to take the hooks out.
  if (--useTimes > 0) return;
  // This attack already carries the enchantment: its once-hook was captured before.
  bearer->attackOnceEffects.Unsubscribe<&BuffRuneAttackEnchant::BuffUse>(this);
  bearer->useAttackEffects.Unsubscribe<&BuffRuneAttackEnchant::OnAttack>(this);
  SetGlow(0);
}

void BuffRuneAttackEnchant::BuffUse(UnitBace* unit, engine::Transform* position) {
  UnitBace* bearer = my.Get();
  const GameConf* conf = Conf();
  if (!bearer || !conf) return;
  glm::vec3 at;
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  // The given strike position wins, with its rotation; otherwise the burst stands unrotated at the
  // unit, and with neither there is nowhere to place it.
  if (position) {
    at = position->Position();
    rotation = position->Rotation();
  } else if (unit) {
    at = unit->Trans().Position();
  } else {
    return;
  }
  RuneArea burst;
  burst.owner = bearer;
  // With value 0.5 and magic 80 the burst's attack is 60 + 40 = 100.
  burst.attack = 60.0f + value * static_cast<float>(bearer->magic);
  burst.damageType = DamageType::magic;
  PlaceArea(conf->runeEffects.AttackEnchant, at, rotation, burst);
}

void BuffRuneAttackEnchant::BuffRemove() {
  useTimes = 0;
  if (UnitBace* bearer = my.Get()) {
    bearer->useSkillEffects.Unsubscribe<&BuffRuneAttackEnchant::OnSkill>(this);
    bearer->useAttackEffects.Unsubscribe<&BuffRuneAttackEnchant::OnAttack>(this);
    bearer->attackOnceEffects.Unsubscribe<&BuffRuneAttackEnchant::BuffUse>(this);
  }
  // The budget is set directly because SetGlow would also switch the buff's object off and on
  // during its removal.
  if (engine::ParticleEmitter* glow = particle.Get()) glow->maxParticles = 0;
}

// --- ice-moon domain ----------------------------------------------------------------------

void BuffRuneIceArea::BuffFirstAdd() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useSkillEffects.Subscribe<&BuffRuneIceArea::BuffUse>(this);
  }
}

void BuffRuneIceArea::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useSkillEffects.Unsubscribe<&BuffRuneIceArea::BuffUse>(this);
  }
}

void BuffRuneIceArea::BuffUse(UnitBace* target, Skill& /*skill*/, SkillPara& skillPara) {
  UnitBace* bearer = my.Get();
  const GameConf* conf = Conf();
  if (!bearer || !conf) return;
  UnitBace* at = target ? target : bearer;
  // The oldest field goes when the level's number of fields stands already.
  std::erase_if(*effList, [](const engine::Ref<EffectsIceArea>& e) { return !e; });
  // Dead entries were dropped just above, so the size counts standing fields. With buffLv 2 and
  // two standing, the front one, added first, makes room for the new one.
  if (static_cast<int>(effList->size()) >= buffLv && !effList->empty()) {
    if (EffectsIceArea* oldest = effList->front().Get()) {
      oldest->DestroyByPool();
    }
    // The list is shared with the fields, so ending one may already have changed it. The front is
    // looked at afresh and erased only if it has gone null; a live field that moved up stays
    // listed.
    if (!effList->empty() && effList->front().Get() == nullptr) effList->erase(effList->begin());
  }
  engine::Transform* node =
      TakeFromPool(conf->runeEffects.IceArea, at->Trans().Position(), bearer->Trans().Rotation());
  auto* field = node ? node->Object().GetComponent<EffectsIceArea>() : nullptr;
  if (!field) return;
  // New fields go to the back, which keeps the list in order of age for the removal above.
  effList->emplace_back(field);
  field->SetList(effList);
  // The field strikes with its own strength, whatever the cast's power; the cast keeps its own.
  SkillPara para = skillPara;
  para.power = 1.0f;
  RuneArea ice;
  ice.owner = bearer;
  ice.skillPara = &para;
  ice.destroyTime = 10.0f;
  // With value 10 and magic 200 the field's attack is 10 + 4 = 14.
  ice.attack = value + 0.02f * static_cast<float>(bearer->magic);
  ice.damageType = DamageType::no;
  ice.buffAdd = conf->runeBuff.RuneIceAreaSlow;
  ice.buffTime = 1.5f;
  ice.buffType = BuffType::slow;
  ice.range = DamageRange::cylinder;
  ice.loopTime = 0.9f;
  ice.rangeHeight = 0.5f;
  StartArea(*field, ice);
}

void BuffRuneIceAreaSlow::BuffAdd() {
  // Each application starts from the full slow; the fields keep what was actually applied.
  attackSpeed = SetAttackSpeedByMin(kAttackSpeed);
  // Repeated applications add up here, since a later one may be cut shorter by the minimum. If
  // -0.5 and then -0.1 were applied, the sum is -0.6 and removal gives back 0.6.
  attackSpeedAll += attackSpeed;
  speed = SetMoveSpeedByMin(kSpeed);
  speedAll += speed;
}

void BuffRuneIceAreaSlow::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->SetAttackSpeed(bearer->AttackSpeed() - attackSpeedAll);
    bearer->SetMoveSpeed(bearer->MoveSpeed() - speedAll);
  }
  attackSpeedAll = speedAll = 0.0f;
}

// --- thunderbolt --------------------------------------------------------------------------

void BuffRuneThunderbolt::BuffAdd() {
  // Zeroed timers are due at once, so the first strike comes on the next loop in battle; adding
  // the buff again restarts them too.
  time = {};
}

void BuffRuneThunderbolt::BuffLoop() {
  const QuestState* quest = QuestState::Current();
  // Outside battle the timers stand still, so no strikes build up between rooms.
  if (!quest || !quest->InBattle()) return;
  // The cap at the array's size keeps a level above 3 from indexing past the three timers.
  const int timers = std::min(buffLv, static_cast<int>(time.size()));
  for (int i = 0; i < timers; ++i) {
    time[static_cast<size_t>(i)] -= loopTime;
    if (time[static_cast<size_t>(i)] > 0.0f) continue;
    time[static_cast<size_t>(i)] = kPeriod;
    Strike(i);
    // Ending the pass here allows one strike per loop, and the timers after this one aren't
    // counted down in it. At level 3 timers 0, 1 and 2, all due at the start, therefore strike on
    // the first, second and third pass instead of together.
    return;
  }
}

void BuffRuneThunderbolt::Strike(int timer) {
  UnitBace* bearer = my.Get();
  const GameConf* conf = Conf();
  const QuestState* quest = QuestState::Current();
  if (!bearer || !conf || !quest) return;
  std::vector<engine::Transform*>& points = points_;
  quest->RoomSpawnPoints(points);
  const int n = static_cast<int>(points.size());
  if (n == 0) return;
  // Each timer strikes its own share of the room's spawn points: the whole room at level 1,
  // halves at level 2, thirds at level 3 (each range reaching one point into the next).
  int low = 0, high = n;
  // The upper bound is exclusive. With 10 points, level 2 gives 0 to 5 and 4 to 9; level 3 gives 0
  // to 3, 2 to 6 and 5 to 9.
  if (buffLv == 2) {
    if (timer == 0) high = n / 2 + 1;
    if (timer == 1) low = n / 2 - 1;
  } else if (buffLv >= 3) {
    if (timer == 0) high = n / 3 + 1;
    if (timer == 1) low = n / 3 - 1, high = 2 * (n / 3) + 1;
    if (timer == 2) low = 2 * (n / 3) - 1;
  }
  // In small rooms the shares can start below 0 or come out empty. The clamps leave at least one
  // valid index: with a single point, timer 1 at level 2 starts at -1 and ends up with point 0.
  low = std::clamp(low, 0, n - 1);
  high = std::clamp(high, low + 1, n);
  engine::World& world = Object().GetWorld();
  engine::Transform* point = points[static_cast<size_t>(world.Rng().Range(low, high))];
  if (!point) return;
  const glm::vec3 jitter = 0.5f * world.Rng().InsideUnitSphere();
  // The offset is up to half a unit sideways; its vertical part is dropped so the bolt stays at
  // the spawn point's height.
  const glm::vec3 at = point->Position() + glm::vec3(jitter.x, 0.0f, jitter.z);
  const float base = value;
  RuneArea bolt;
  bolt.owner = bearer;
  bolt.clip = conf->sounds.MagicBurst;
  bolt.attack = value + 0.5f * static_cast<float>(bearer->magic);
  bolt.damageType = DamageType::magic;
  // The base grows with the share of hit points the struck unit has lost. With base 100, magic 40
  // and a unit at 50 of 200, missing is 450, the factor 1 + 2.25 = 3.25, and the damage 325 + 20 =
  // 345.
  bolt.damage = [base](UnitBace* attacker, UnitBace* unit) {
    const float magic = attacker ? static_cast<float>(attacker->magic) : 0.0f;
    // Without a unit, or with no maximum to divide by, the unscaled base is used.
    if (!unit || unit->hpMax <= 0) return base + 0.5f * magic;
    const int missing = 3 * (unit->hpMax - unit->Hp());
    return base * (1.0f + static_cast<float>(missing) / static_cast<float>(unit->hpMax)) +
           0.5f * magic;
  };
  PlaceArea(conf->runeEffects.Thunderbolt, at, point->Rotation(), bolt);
}

}  // namespace game
