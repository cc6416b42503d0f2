// The damage operation of a unit: every change of hit points in a fight goes through
// TakeDamage. Gates first (a rejected event changes and shows nothing), then combat, the
// type's own rules (thorns, dodge, critical hit, life steal, armour), the all-damage hooks and
// damage reduction, the change itself with its text, death, and the hit reaction.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/quest_state.h"
#include "core/rune_constants.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/damage_text.h"
#include "units/player_side.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {
namespace {

// Works out one hit or heal and applies it to the unit's hit points. TakeDamage calls itself on
// the attacker for thorns and life steal, and its hooks may cause further hits, so hit points and
// stats are read again after those points instead of being kept from the start. EnterFight keeps
// the combat timer, EffectsAttack raises the hooks of a weapon hit and ArmourAgainst scales the
// damage. A DamageRecord gathers the figures along the way and is logged before death is handled.
constexpr float kCombatTime = 5.0f;
constexpr float kFlashTime = 0.3f;
constexpr int kTextSize = 100;
constexpr float kThornsBase = 100.0f;

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kCyan{0, 1, 1, 1};
const glm::vec4 kOrange{1, 0.5f, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kYellow{1, 1, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

// A draw from 1 to 100 compared against a chance (1 or more always wins).
bool Roll(float chance) {
  const int r = engine::World::Current().Rng().Range(1, 101);
  // A chance of 0.25 wins on draws 1 to 25. Zero never wins, as the lowest draw is 1.
  return std::min(chance, 1.0f) * 100.0f >= static_cast<float>(r);
}

bool IsHero(const UnitBace* unit) {
  const PlayerSide* players = PlayerSide::Current();
  return players && players->Hero() == unit;
}

const glm::vec4& TypeColor(DamageType type) {
  switch (type) {
    case DamageType::magic:
    case DamageType::magicArrow:
      return kCyan;
    case DamageType::attack:
    case DamageType::attackAftershock:
      return kOrange;
    default:
      return kWhite;
  }
}

}  // namespace

void UnitBace::EnterFight(UnitBace* other) {
  // The hook is raised only on entering a fight; further hits just restart the timer.
  if (fightTimer <= 0.0f) inFightEffects.Raise(other);
  fightTimer = kCombatTime;
}

void UnitBace::EffectsAttack(UnitBace* attacker, DamageType type) {
  beAttackEffects.Raise(attacker);
  if (!attacker) return;
  attacker->attackEffects.Raise(this);
  // An aftershock does not raise this hook, so it cannot set off another aftershock through it.
  if (type != DamageType::attackAftershock) attacker->attackAfterShockEffects.Raise(&Trans());
}

float UnitBace::ArmourAgainst(const UnitBace* attacker, float d) const {
  const GameManager* gm = GameManager::Instance();
  const float armorPara = gm ? gm->armorPara : 0.06f;
  float effective = 0.0f;
  // Without an attacker the effective armour stays 0 and the damage passes unchanged.
  if (attacker) {
    const float flat = std::trunc(attacker->armorBreak * 10.0f / armorBreakdPara);
    effective = (1.0f - attacker->armorBreak) * static_cast<float>(armor) - flat;
  }
  // With a factor of 0.06, armour 10 turns 100 damage into 62.5. Effective armour can fall below
  // zero, and -10 gives 137.5. The absolute value keeps the divisor at 1 or more, so damage never
  // reaches double.
  return d - d * (effective * armorPara) / (1.0f + std::fabs(effective) * armorPara);
}

void UnitBace::TakeDamage(float damage, UnitBace* attacker, DamageType type, HitSource source) {
  GameManager* gm = GameManager::Instance();
  const engine::Collider* myCol = col.Get();
  // The manager's lists are searched by collider, so a unit without one cannot be hit or healed.
  if (!gm || !myCol) return;
  const bool ownSideMayHit = gm->friendsCanAtkList.Holds(myCol);
  const bool selfOrHeal = type == DamageType::self || type == DamageType::heal;

  // Gates.
  if (attacker && friendsGroup && (gm->*friendsGroup).Holds(attacker->col.Get())) {
    // Between friends only self and heal normally pass. A unit in friendsCanAtkList takes every
    // type from its friends, but from itself still only those two.
    if (ownSideMayHit ? (attacker == this && !selfOrHeal) : !selfOrHeal) return;
  }
  if (QuestState::OutOfBattle() && type != DamageType::heal && !ownSideMayHit) return;
  // A dead unit takes neither damage nor healing, which also stops nested hits once one of them
  // has killed it.
  if (Hp() < 1) return;
  if (!gm->enemyList.Holds(myCol) && !gm->friendsList.Holds(myCol)) return;
  const bool isProtected = gm->canNotAtkList.Holds(myCol);
  if (isProtected && type != DamageType::heal) return;

  // The inputs of the law as they stand when it is applied, for the event log.
  DamageRecord record;
  record.attacker = attacker;
  record.type = type;
  record.source = source;
  record.raw = damage;
  record.victimArmor = armor;
  record.damageReduction = damageReduction;
  if (attacker) {
    record.attackerArmorBreak = attacker->armorBreak;
    record.critDamage = attacker->critDamage;
  }

  float d = damage;
  bool dodged = false;
  bool critical = false;
  // Self damage and healing skip the hooks, armour and reduction, so the life steal calls below
  // cannot start a chain.
  if (!isProtected && !selfOrHeal) {
    if (attacker) {
      // Poison brings its victim into combat but not the one who caused it.
      if (type != DamageType::poison) attacker->EnterFight(this);
      EnterFight(attacker);
    }
    switch (type) {
      case DamageType::magic:
      case DamageType::magicArrow:
        if (attacker && attacker->magicSuck > 0.0f) {
          attacker->TakeDamage(attacker->magicSuck * d, attacker, DamageType::heal);
        }
        beSkillEffects.Raise(attacker);
        if (attacker) attacker->skillEffects.Raise(this);
        if (type == DamageType::magicArrow) EffectsAttack(attacker, type);
        break;
      case DamageType::attack:
      case DamageType::attackAftershock:
        if (armorThorns > 0.0f && attacker) {
          // Sent as magic, which does not reach this branch, so two units with thorns cannot
          // bounce damage back and forth. A hit of 50 against thorns of 0.1 returns 15, even if it
          // is then dodged.
          attacker->TakeDamage((d + kThornsBase) * armorThorns, this, DamageType::magic);
        }
        dodged = Roll(dodge);
        if (!dodged && attacker) {
          critical = Roll(attacker->critAttack);
          if (critical) d *= attacker->critDamage;
          if (attacker->attackSuck >= 1) {
            // Steals a fixed amount that does not depend on the damage: attackSuck 7 with
            // critDamage 1.5 gives 10 after truncation.
            const int steal = critical ? static_cast<int>(static_cast<float>(attacker->attackSuck) *
                                                          attacker->critDamage)
                                       : attacker->attackSuck;
            attacker->TakeDamage(static_cast<float>(steal), attacker, DamageType::heal);
          }
        }
        if (!dodged) {
          // Recorded anew because the thorns and life steal calls may have changed these stats,
          // and the log must match what ArmourAgainst uses.
          record.victimArmor = armor;
          if (attacker) {
            record.attackerArmorBreak = attacker->armorBreak;
            record.critDamage = attacker->critDamage;
          }
          d = ArmourAgainst(attacker, d);
        }
        EffectsAttack(attacker, type);
        break;
      default:
        break;
    }
    beDamageEffects.Raise(attacker);
    if (attacker) attacker->damageEffects.Raise(this);
    record.damageReduction = damageReduction;
    // Reduction of 1 or more cancels the hit; otherwise at least 1 point remains, so 3 damage at
    // 0.9 reduction still deals 1.
    d = damageReduction >= 1.0f ? 0.0f : std::max(d * (1.0f - damageReduction), 1.0f);
    // A subscriber's own hit may have finished the unit already; the rest of this one is moot.
    if (Hp() < 1) return;
  }

  const int n = static_cast<int>(d);
  record.hpBefore = Hp();
  char text[32];
  const glm::vec4* color = &kWhite;
  int size = kTextSize;
  if (dodged) {
    std::snprintf(text, sizeof text, "Miss");
    color = &kYellow;
  } else if (type == DamageType::heal) {
    SetHp(Hp() + n);
    std::snprintf(text, sizeof text, "+ %d", n);
    color = &kGreen;
  } else {
    SetHp(Hp() - n);
    if (critical) {
      std::snprintf(text, sizeof text, "- %d !", n);
      color = &kRed;
      // An attacker is certain here, since critical is set only when there is one. A critDamage of
      // 1.5 gives size 150.
      size = static_cast<int>(attacker->critDamage * 100.0f);
    } else {
      std::snprintf(text, sizeof text, "-%d", n);
      color = IsHero(this) ? &kRed : &TypeColor(type);
    }
  }
  // Amounts that truncate to 0 show no text.
  if (n != 0 && !HiddenFromPlayer()) ShowDamageText(text, &Trans(), *color, size);
  record.amount = dodged ? 0 : n;
  record.hpMax = hpMax;
  record.dodged = dodged;
  record.critical = critical;
  record.text = text;
  record.color = *color;
  record.size = size;

  if (Hp() < 1) {
    // Logged before ToDeath, which sets the hit points itself and may leave the unit alive.
    record.hpAfter = Hp();
    LogDamage(*this, record);
    // Must be set first, because ToDeath passes the killer to the death hooks and the log.
    killer = attacker;
    ToDeath();
    return;
  }
  // The text and record.amount keep the full heal: 10 points at 95 of 100 show "+ 10" and end at
  // 100.
  if (Hp() > hpMax) SetHp(hpMax);
  record.hpAfter = Hp();
  LogDamage(*this, record);

  if (type != DamageType::attack && type != DamageType::attackAftershock &&
      type != DamageType::magicArrow && type != DamageType::magic) {
    return;
  }
  if (isInsideGrass) ViewInGrass();
  SetMaterialColor(gm->ColorNorHit, 1.0f);
  Invoke("ResetMaterialColor", kFlashTime);
  // Only a hit harder than the strongest one that drew the target so far can draw it again: after
  // 30, a hit of 25 changes nothing and one of 40 may.
  if (IsHero(this) || !attacker || d <= ReceivedHighestDamage) return;
  if (gm->canNotAtkList.Holds(attacker->col.Get())) return;
  const float distance = glm::distance(Trans().Position(), attacker->Trans().Position());
  // The record value rises only together with the target, so a strong hit from too far away does
  // not raise the bar for later ones.
  if (distance < static_cast<float>(warningDistance)) {
    SetTarget(attacker);
    ReceivedHighestDamage = d;
  }
}

}  // namespace game
