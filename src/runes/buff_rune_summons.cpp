/*
 * Drives two rune buffs through event subscriptions on units. The first moves along a chain from
 * the bearer's kills to the victim's death to the ally's death and back, so one stage waits at a
 * time. The second keeps its subscriptions on the bearer while the buff lasts and reads `ganger`
 * to tell whether a copy stands. BuffAdd acts by buffLv, and the higher levels build on the
 * subscriptions made at level 1. Units come from the pool, so a handler is taken off a unit once
 * its part is over.
 */
#include "runes/buff_rune_summons.h"

#include "control/ai_base.h"
#include "kits/kit_support.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"
#include "runes/rune_buff_support.h"
#include "units/unit_bace.h"

namespace game {
namespace {
constexpr int kBossBonusHp = 1000;
}  // namespace

// --- command of the dead ------------------------------------------------------------------

void BuffRuneDeathControl::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // Subscribed at level 1 only; levels 2 and 3 go on using the same chain.
  if (buffLv == 1) bearer->killEffects.Subscribe<&BuffRuneDeathControl::BuffEffect>(this);
  UnitBace* ally = unDead.Get();
  if (!ally) return;
  if (buffLv == 2) {
    // An ally raised at level 1 carries downHp 30. Level 2 clears that and adds the same 15 that
    // BuffRun gives an ally raised at level 2.
    ally->downHp = 0;
    ally->attackSuck += 15;
  } else if (buffLv == 3) {
    Level3Bonus(*ally);
  }
}

void BuffRuneDeathControl::BuffEffect(UnitBace* victim) {
  UnitBace* bearer = my.Get();
  if (!bearer || !victim) return;
  // Kills stop counting here, so a second kill cannot replace the waiting victim. BuffRun (when
  // nothing rises) or OngangerDes subscribes again.
  bearer->killEffects.Unsubscribe<&BuffRuneDeathControl::BuffEffect>(this);
  unDeadTar = victim;
  victim->dieEffects.Subscribe<&BuffRuneDeathControl::BuffRun>(this);
  if (const GameConf* conf = Conf()) {
    PlaceVisual(conf->effects.SpawnMagic, OnGround(victim->Trans().Position()));
  }
}

void BuffRuneDeathControl::BuffRun(UnitBace* /*target*/) {
  UnitBace* bearer = my.Get();
  UnitBace* victim = unDeadTar.Get();
  GameManager* gm = GameManager::Instance();
  if (victim) victim->dieEffects.Unsubscribe<&BuffRuneDeathControl::BuffRun>(this);
  // The local pointer was read before this, so the victim's kind, place and boss flag are still at
  // hand below.
  unDeadTar = nullptr;
  if (!bearer || !victim || !gm) return;
  UnitBace* ally = TakeUnitOfKind(victim->unitName);
  if (!ally) {
    // Nothing rises; the next kill tries again.
    bearer->killEffects.Subscribe<&BuffRuneDeathControl::BuffEffect>(this);
    return;
  }
  // From here on BuffAdd can find this ally and strengthen it when the level rises.
  unDead = ally;
  if (ally->nav) ally->nav->SetEnabled(false);
  ally->Trans().SetPosition(OnGround(victim->Trans().Position()));
  ally->SetGroup(&gm->friendsList);
  ally->SetOwner(bearer);
  if (ally->ai) ally->ai->Init(nullptr);
  Object().GetWorld().KeepAlive(ally->Object());
  // The kill subscription stays off while the ally lives; its death restores it through
  // OngangerDes.
  ally->dieEffects.Subscribe<&BuffRuneDeathControl::OngangerDes>(this);
  if (engine::Collider* volume = ally->col.Get()) gm->friendsCanAtkList.emplace_back(volume);
  // Maximum and current value rise together: an ally at 400 of 400 starts at 1400 of 1400.
  if (victim->isBoss) {
    ally->hpMax += kBossBonusHp;
    ally->SetHp(ally->Hp() + kBossBonusHp);
  }
  switch (buffLv) {
    case 1:
      ally->downHp = 30;
      break;
    case 2:
      ally->attackSuck += 15;
      break;
    default:
      Level3Bonus(*ally);
      break;
  }
  // Level3Bonus has already set its own colour, which this one would overwrite.
  if (buffLv < 3) ally->SetMaterialColorDefult(gm->ColorIsDie, gm->ColorRimSize);
}

// Adds to the values the ally already has, so it must run once per ally: from BuffAdd for one that
// stands when level 3 is reached, from BuffRun for one raised at level 3.
void BuffRuneDeathControl::Level3Bonus(UnitBace& ally) const {
  // With attackIn 10 at level 3 this adds 30.
  ally.attack += ally.attackIn * buffLv;
  ally.SetAttackSpeed(ally.AttackSpeed() + 0.5f);
  ally.hpMax += ally.hpIn;
  ally.SetHp(ally.Hp() + ally.hpIn);
  ally.mpMax += 300;
  ally.SetMp(ally.Mp() + 300);
  ally.SetMove(ally.Move() + 200);
  if (const GameManager* gm = GameManager::Instance()) {
    ally.SetMaterialColorDefult(gm->ColorIsDieLv3, gm->ColorRimSize);
  }
}

void BuffRuneDeathControl::OngangerDes(UnitBace* ally) {
  if (ally) ally->dieEffects.Unsubscribe<&BuffRuneDeathControl::OngangerDes>(this);
  unDead = nullptr;
  if (UnitBace* bearer = my.Get()) {
    bearer->killEffects.Subscribe<&BuffRuneDeathControl::BuffEffect>(this);
  }
}

// The buff can end at any stage, so the subscriptions of all three are dropped. A risen ally is
// not sent away here.
void BuffRuneDeathControl::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->killEffects.Unsubscribe<&BuffRuneDeathControl::BuffEffect>(this);
  }
  if (UnitBace* victim = unDeadTar.Get()) {
    victim->dieEffects.Unsubscribe<&BuffRuneDeathControl::BuffRun>(this);
  }
  if (UnitBace* ally = unDead.Get()) {
    ally->dieEffects.Unsubscribe<&BuffRuneDeathControl::OngangerDes>(this);
  }
  unDead = nullptr;
  unDeadTar = nullptr;
}

// --- doppelganger -------------------------------------------------------------------------

void BuffRuneDoppelganger::SetGangerColor(UnitBace& copy) const {
  if (const GameManager* gm = GameManager::Instance()) {
    copy.SetMaterialColorDefult(buffLv >= 2 ? gm->ColorIsGangerLv2 : gm->ColorIsGangerLv1,
                                gm->ColorRimSize);
  }
}

void BuffRuneDoppelganger::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  if (buffLv == 1) {
    bearer->inFightEffects.Subscribe<&BuffRuneDoppelganger::BuffRun>(this);
    bearer->outFightEffects.Subscribe<&BuffRuneDoppelganger::GanGerOut>(this);
    bearer->useSkillEffects.Subscribe<&BuffRuneDoppelganger::GangerSkill>(this);
  } else if (buffLv == 2) {
    // Level 1 repeats skills only; this adds attacks, handled by the same method.
    bearer->useAttackEffects.Subscribe<&BuffRuneDoppelganger::GangerSkill>(this);
  }
  if (UnitBace* copy = ganger.Get()) {
    if (buffLv == 2) SetGangerColor(*copy);
  } else if (bearer->fightTimer > 0.0f) {
    // The fight is already running, so the copy comes now instead of at the next entry into
    // combat.
    BuffRun(nullptr);
  }
}

void BuffRuneDoppelganger::BuffRun(UnitBace* /*target*/) {
  UnitBace* bearer = my.Get();
  GameManager* gm = GameManager::Instance();
  // A copy that still stands blocks a second one.
  if (!bearer || !gm || ganger) return;
  gangerIsSkill = false;
  engine::World& world = Object().GetWorld();
  // The height of the random offset is dropped. A bearer at (10, 0.5, 4) with offset (1.2, -0.9,
  // 0.6) gets its copy at (11.2, 0, 4.6).
  const glm::vec3 offset = 2.0f * world.Rng().InsideUnitSphere();
  const glm::vec3 at = OnGround(bearer->Trans().Position()) + glm::vec3(offset.x, 0.0f, offset.z);
  if (const GameConf* conf = Conf()) PlaceVisual(conf->effects.SpawnMagic, at);
  UnitBace* copy = TakeUnitOfKind(bearer->unitName);
  if (!copy) return;
  // The agent is off while the position jumps and comes back on at the new place.
  if (copy->nav) copy->nav->SetEnabled(false);
  copy->Trans().SetPosition(at);
  if (copy->nav) copy->nav->SetEnabled(true);
  copy->SetGroup(&gm->friendsList);
  copy->SetOwner(bearer);
  copy->isGanger = true;
  world.KeepAlive(copy->Object());
  // DieEixt clears `ganger`; without that the check at the top would refuse every later copy.
  copy->dieEffects.Subscribe<&BuffRuneDoppelganger::DieEixt>(this);
  SetGangerColor(*copy);
  ganger = copy;
}

void BuffRuneDoppelganger::GangerSkill(UnitBace* /*target*/, Skill& skill, SkillPara& /*p*/) {
  UnitBace* copy = ganger.Get();
  UnitBace* bearer = my.Get();
  if (!copy || !bearer) return;
  // An attack does not interrupt a cast the copy is busy with; other skills of the bearer pass
  // this check.
  if (copy->isSkilling && bearer->skills.attack.get() == &skill) return;
  // The copy casts from a record of its own, not from the bearer's Skill object.
  SkillRef record = FreeRecord();
  UnitBace::SetSkillPara(skill, *record);
  record->effList = skill.effList;
  copy->Spelld(record, false, -1, false);
  copy->Cold(*record, 0.0f, 0.0f);
}

// Returning by value adds a holder, so the record counts as taken for as long as the caller or a
// cast keeps it. If three records are all still held, a fourth is made.
SkillRef BuffRuneDoppelganger::FreeRecord() {
  for (const SkillRef& record : records_) {
    if (record.use_count() == 1) return record;  // only this list holds it: no cast uses it
  }
  return records_.emplace_back(std::make_shared<Skill>());
}

void BuffRuneDoppelganger::GanGerOut(UnitBace* /*none*/) {
  UnitBace* copy = ganger.Get();
  if (!copy) return;
  if (!copy->isSkilling) {
    copy->ToDeathUseEff();
    return;
  }
  // Tells DieEixt that the two subscriptions below exist and must be dropped too.
  gangerIsSkill = true;
  copy->useAttackEffects.Subscribe<&BuffRuneDoppelganger::GanGerSkillOut>(this);
  copy->useSkillEffects.Subscribe<&BuffRuneDoppelganger::GanGerSkillOut>(this);
}

void BuffRuneDoppelganger::GanGerSkillOut(UnitBace* /*target*/, Skill& /*skill*/,
                                          SkillPara& /*para*/) {
  StartRoutine(LeaveAfterCast());
}

engine::Routine BuffRuneDoppelganger::LeaveAfterCast() {
  const GameManager* gm = GameManager::Instance();
  // Without a game manager the wait is 0.3 + 0.3 = 0.6 s.
  co_await engine::WaitSeconds{(gm ? gm->DoubleSkillWaitTime : 0.3f) + 0.3f};
  // The reference is read after the wait, since the copy may have died in the meantime.
  if (UnitBace* copy = ganger.Get()) copy->ToDeathUseEff();
}

void BuffRuneDoppelganger::DieEixt(UnitBace* copy) {
  UnitBace* gone = copy ? copy : ganger.Get();
  if (gone) {
    gone->dieEffects.Unsubscribe<&BuffRuneDoppelganger::DieEixt>(this);
    if (gangerIsSkill) {
      gone->useAttackEffects.Unsubscribe<&BuffRuneDoppelganger::GanGerSkillOut>(this);
      gone->useSkillEffects.Unsubscribe<&BuffRuneDoppelganger::GanGerSkillOut>(this);
    }
  }
  // Back to the state without a copy, so BuffRun can summon again.
  gangerIsSkill = false;
  ganger = nullptr;
}

void BuffRuneDoppelganger::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->inFightEffects.Unsubscribe<&BuffRuneDoppelganger::BuffRun>(this);
    bearer->outFightEffects.Unsubscribe<&BuffRuneDoppelganger::GanGerOut>(this);
    bearer->useSkillEffects.Unsubscribe<&BuffRuneDoppelganger::GangerSkill>(this);
    bearer->useAttackEffects.Unsubscribe<&BuffRuneDoppelganger::GangerSkill>(this);
  }
  if (UnitBace* copy = ganger.Get()) copy->ToDeathUseEff();
}

}  // namespace game
