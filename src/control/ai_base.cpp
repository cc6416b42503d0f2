// The brain's lifecycle and its decisions: which skills it may cast, in which order, and when.

#include "control/ai_base.h"

#include <algorithm>
#include <glm/gtx/norm.hpp>

#include "control/control_event_log.h"
#include "control/player_manager.h"
#include "core/game_manager.h"
#include "core/lobby_state.h"
#include "core/quest_state.h"
#include "delivery/skill_move_base.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// Rejects both a null reference and a skill that reports itself empty, so loops over `skills` can
// dereference each entry without a check.
bool Castable(const SkillRef& skill) {
  return skill && !skill->IsEmpty();
}

}  // namespace

const engine::OperationTable& AiBase::ClassOperations() {
  static const engine::OperationTable table(&Behaviour::ClassOperations(),
                                            {engine::Operation::Of<&AiBase::Run>("Run")});
  return table;
}

bool AiBase::IsHero() const {
  const PlayerManager* players = PlayerManager::Instance();
  return my && players && players->Hero() == my.Get();
}

bool AiBase::IsFriendly() const {
  const GameManager* gm = GameManager::Instance();
  return my && gm && gm->friendsList.Holds(my->col.Get());
}

bool AiBase::IsEnemy() const {
  const GameManager* gm = GameManager::Instance();
  return my && gm && gm->enemyList.Holds(my->col.Get());
}

// The order of the calls is the casting priority that Run follows: skill, ultimate, basic attack,
// item, then the lists. A spawn entry can bar only the four slot skills; list skills get in
// whatever it says.
void AiBase::BuildSkills() {
  skills.clear();
  const SkillUnit& set = my->skills;
  const SpawnEnemDate* entry = SpawnEntry();
  const auto addSlot = [&](const SkillRef& skill, bool allowed) {
    if (allowed && Castable(skill)) skills.push_back(skill);
  };
  addSlot(set.skill, !entry || entry->skillAble);
  addSlot(set.ultimate, !entry || entry->ultimateAble);
  addSlot(set.attack, !entry || entry->attackAble);
  addSlot(set.item, !entry || entry->itemAble);
  for (const auto* list : {&set.attackList, &set.skillList, &set.ultimateList, &set.itemList}) {
    for (const SkillRef& skill : *list) addSlot(skill, true);
  }
}

void AiBase::Init(const SpawnEnemDate* entry) {
  my = Object().GetComponent<UnitBace>();
  if (!my) return;
  target = my->Target();
  // Unsubscribing first keeps a repeated Init, with no ExitAi between, from leaving two
  // subscriptions.
  my->beDamageEffects.Unsubscribe(engine::Callback<UnitBace*>::Of<&AiBase::ReciveDamage>(this));
  my->beDamageEffects.Subscribe<&AiBase::ReciveDamage>(this);
  // The entry is copied, so the caller's need not outlive this call. It has to be stored before
  // BuildSkills, which reads it through SpawnEntry.
  hasSpawnEntry_ = entry != nullptr;
  if (entry) spawnEntry_ = *entry;
  BuildSkills();

  bornPos = backPos = pingPPos = my->Trans().Position();
  if (my->nav) my->nav->SetEnabled(true);

  if (skills.empty()) {
    runingSkill = nullptr;
    aiTypeNow = AiType::chase;
  } else {
    // The random pick only sets the opening movement pattern; casting still goes by list order.
    const int pick = Object().GetWorld().Rng().Range(0, static_cast<int>(skills.size()));
    runingSkill = skills[static_cast<size_t>(pick)];
    aiTypeNow = runingSkill->aiType;
  }
  SetTargetPos();

  const float period = IsHero() ? Object().GetWorld().Time().FixedDeltaTime() : runTime;
  // Drop the schedule of an earlier Init, which may also have had another period.
  CancelInvoke("Run");
  InvokeRepeating("Run", 0.0f, period);
  // A life without a spawn entry (a raised or summoned unit) adds nothing, whatever the copy's
  // earlier life as a wave enemy added.
  skillColdPlus = entry ? entry->skillColdPlus : 0.0f;
}

int AiBase::ManaNeeded(const Skill& skill) const {
  if (!IsHero()) return skill.cost;
  // The cast drops the fraction: for the hero a cost of 7 needs 12 mana, not 12.6.
  return static_cast<int>(static_cast<float>(skill.cost) * 1.8f);
}

// Slots are recognised by address, so a skill that sits only in a list keeps its own pattern even
// for a wave enemy.
AiType AiBase::SetAiType(const Skill& skill) const {
  AiType type = skill.aiType;
  if (hasSpawnEntry_ && my) {
    const SkillUnit& set = my->skills;
    const SpawnEnemDate& e = spawnEntry_;
    AiType forced = AiType::no;
    if (&skill == set.attack.get()) {
      forced = e.attackAi;
    } else if (&skill == set.skill.get()) {
      forced = e.skillAi;
    } else if (&skill == set.ultimate.get()) {
      forced = e.ultimateAi;
    } else if (&skill == set.item.get()) {
      forced = e.itemAi;
    }
    if (forced != AiType::no) type = forced;
  }
  return type == AiType::no ? AiType::chase : type;
}

bool AiBase::MayCast(const Skill& skill, AiType pattern) const {
  if (onlyAttack && &skill != my->skills.attack.get()) return false;
  if (skill.disAble) return false;
  if (my->Mp() < ManaNeeded(skill)) return false;
  UnitBace* foe = target.Get();
  // The hero leaves a target a basic attack would finish to that attack.
  if (IsHero() && foe && foe->Hp() <= my->attack && &skill != my->skills.attack.get()) {
    return false;
  }
  // Without a target nothing is cast, and the distance check below relies on there being one.
  if (!foe) return false;
  const glm::vec3 from = my->Trans().Position();
  const glm::vec3 to = foe->Trans().Position();
  // The range is exclusive: a target at exactly spellDistance is still too far.
  if (glm::distance(from, to) >= skill.spellDistance || skill.nowCoolTime > 0.0f) return false;
  if (pattern == AiType::pingPlr || pattern == AiType::pingPud) {
    // Ping-pong units strike only ahead of them while they sweep their leg.
    if (glm::dot(my->Trans().Forward(), to - from) < 0.0f) return false;
  }
  return true;
}

// The checks come first, and a failed one drops this decision until the next scheduled call. After
// them the target and pattern are refreshed, then at most one skill is cast, and the unit walks
// only if none was.
void AiBase::Run() {
  if (const QuestState* quest = QuestState::Current(); quest && quest->IsOver()) return;
  if (!my) return;
  UnitBace& unit = *my;
  if ((unit.skillMov && unit.skillMov->start) || unit.cantRun) return;
  if (unit.anim && unit.anim->GetBool("die")) return;
  if (!unit.nav || !unit.nav->Enabled() || !unit.nav->IsOnNavMesh()) return;
  if (unit.isSkilling && !unit.isKeepingSkill && !unit.aiCanBreak) return;
  const bool hero = IsHero();
  // IsHero is true only when a player manager exists, so it can be dereferenced here. While
  // isPlayerMove is above zero the brain leaves the hero alone.
  if (hero && PlayerManager::Instance()->isPlayerMove > 0.0f) return;
  // A unit keeping a skill going may still move but starts no other cast.
  if (unit.isKeepingSkill) {
    SetDestination();
    return;
  }

  if (!InLobby()) {
    target = unit.Target();
    if (IsFriendly() && !target) {
      aiTypeNow = hero ? AiType::chase : AiType::friendlyFllow;
    } else {
      aiTypeNow = runingSkill ? SetAiType(*runingSkill) : AiType::chase;
    }
  } else {
    // Outside the short answer to a hit the target is empty in the lobby, which makes MayCast
    // refuse every skill.
    target = lobbyBattleTime > 0.0f ? unit.Target() : nullptr;
    aiTypeNow = AiType::chase;
  }

  for (const SkillRef& skill : skills) {
    // The pattern passed is the unit's current one, usually from the skill last cast, not the
    // candidate's own. The first skill to pass wins, so a ready one early in the list holds back
    // those after it.
    if (!MayCast(*skill, aiTypeNow)) continue;
    PlaySkills(skill);
    return;
  }
  SetDestination();
}

void AiBase::PlaySkills(const SkillRef& skill) {
  aiTypeNow = SetAiType(*skill);
  if (my->nav) my->nav->SetStopped(true);
  lastAttackTime = 0.0f;
  LogCast(*my, *skill, target.Get());
  my->Spelld(skill, false, -1, false);
  float extra = 0.0f;
  // Enemies wait longer between casts, and skills with short cooldowns get a second addition. With
  // skillColdPlus 1 and skillColdPlusAiType 3, a cooldown of 2 gets 4 extra, while a cooldown of 5
  // gets 1.
  if (IsEnemy()) {
    extra = skillColdPlus;
    if (skill->coolTime < skillColdPlusAiType) extra += skillColdPlusAiType;
  }
  my->Cold(*skill, extra, 0.0f);
  // Remembered so that the next Run takes its movement pattern from this skill.
  runingSkill = skill;
}

void AiBase::FixedUpdate() {
  UnitBace* me = my.Get();
  if (!me) return;
  UnitBace& unit = *me;
  if (const engine::Animator* anim = unit.anim.Get(); anim && anim->GetBool("die")) return;
  engine::NavMeshAgent* nav = unit.nav.Get();
  if (!nav || !nav->Enabled() || !nav->IsOnNavMesh()) return;
  const float step = Object().GetWorld().Time().FixedDeltaTime();
  const PlayerManager* players = PlayerManager::Instance();
  if (players && players->Hero() == me) {
    const bool casting = unit.isSkilling && !unit.isKeepingSkill;
    // Run returns early in both cases, so the hero's agent is stopped here on each physics step.
    if (players->isPlayerMove > 0.0f || casting) nav->SetStopped(true);
    lastAttackTime += step;
  }
  if (lobbyBattleTime > 0.0f) {
    lobbyBattleTime -= step;
    if (lobbyBattleTime < 0.0f) {
      lobbyBattleTime = 0.0f;
      targetPos = backPos;
    }
  }
}

void AiBase::ReciveDamage(UnitBace* /*attacker*/) {
  // Lobby candidates are choices, not foes: a hit candidate answers for a second, but the
  // player's party (the hero, the chosen companions) never answers back, so a full-auto hero
  // walks on to the portal instead of starting a fight that nobody can end.
  if (InLobby() && !IsFriendly()) lobbyBattleTime = 1.0f;
}

void AiBase::StopMove() {
  if (my && my->nav) my->nav->SetStopped(true);
}

void AiBase::SetOnlyAttack() {
  // From here MayCast refuses all but the skill in the attack slot; ExitAi clears the flag.
  onlyAttack = true;
  StopRun();
}

void AiBase::ReSetBack() {
  backPos = bornPos;
  SetDestination();
}

void AiBase::StopAi() {
  if (my && my->nav) my->nav->SetStopped(true);
  // Run stays scheduled but returns at its check of `my`, which is why SartAi only has to find the
  // unit again.
  my = nullptr;
}

void AiBase::SartAi() {
  my = Object().GetComponent<UnitBace>();
  if (my && my->nav) my->nav->SetStopped(false);
}

void AiBase::ExitAi() {
  // After StopAi `my` is empty; without finding the unit again its damage hook would stay
  // subscribed.
  if (!my) my = Object().GetComponent<UnitBace>();
  if (my) {
    if (engine::NavMeshAgent* agent = my->nav.Get()) {
      if (agent->IsOnNavMesh()) agent->SetStopped(true);
      // The hero's agent is stopped but stays enabled; Init enables the others again.
      if (!IsHero()) agent->SetEnabled(false);
    }
    my->PlayAnime("run", true, false);
    my->beDamageEffects.Unsubscribe(engine::Callback<UnitBace*>::Of<&AiBase::ReciveDamage>(this));
  }
  CancelInvoke();
  skills.clear();
  way1PingP = way2PingP = onlyAttack = isWaitRun = false;
  runingSkill = nullptr;
  aiTypeNow = AiType::no;
  skillColdPlus = aroundRota = lastAttackTime = 0.0f;
  // Cleared only now, because IsHero and the unsubscribing above still need it.
  my = nullptr;
  target = nullptr;
}

}  // namespace game
