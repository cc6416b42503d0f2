#pragma once
// AiBase: the per-unit brain. It sits beside the unit, dormant until Init attaches it; from then
// on the repeating call Run decides whether to cast one of the unit's skills at the unit's
// current target or where to walk. It never chooses targets (the player manager does); it reads
// `my->Target()`. The movement pattern comes from the skill last cast and, for wave enemies,
// from their spawn entry.
//
// States: dormant (my absent, no calls) -Init-> active (Run repeats every 0.5 s, the hero's
// every physics step) -StopAi-> quiet (my absent, Run still scheduled) -SartAi-> active;
// ExitAi -> dormant from any state.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "control/spawn_enem_date.h"
#include "core/enums/ai_type.h"
#include "platform/nav/navigation.h"
#include "platform/scene/component.h"
#include "units/skill.h"
#include "units/unit_parts.h"

namespace game {

class UnitBace;

class AiBase : public UnitAi {
 public:
  static constexpr int fastdis = 15;         // ping-pong leg and run-away flight length
  static constexpr float runTime = 0.5f;     // decision period of every unit but the hero
  static constexpr float kSampleReach = 20;  // how far a destination may move onto the mesh

  AiBase() : UnitAi(engine::kTickFixedUpdate) {
    skills.reserve(8);
    spawnEntry_.enemy.reserve(kTemplateNameRoom);
  }

  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  // Attaches to the unit on this object and starts deciding. `spawnEnemDate` is given only for
  // wave enemies. A unit without any castable skill gets the chase pattern and only walks.
  void Init(const SpawnEnemDate* spawnEnemDate = nullptr) override;
  // One decision.
  void Run();
  // Subscribed to the unit's beDamageEffects while active: in the lobby a hit candidate fights
  // back; the player's side does not.
  void ReciveDamage(UnitBace* attacker);
  void StopMove();
  // Casts only the basic attack and never walks (attack-only auto mode).
  void SetOnlyAttack();
  // Home back to where the unit stood at Init, and walk there.
  void ReSetBack();
  void ExitAi() override;
  void StopAi();
  void SartAi();

  const glm::vec3& BornPos() const { return bornPos; }

  void FixedUpdate() override;

  // `my`, the unit driven, is a field of UnitAi.
  engine::Ref<UnitBace> target;
  // The wave entry the unit was spawned from, or nullptr (a raised or summoned unit, a hero).
  const SpawnEnemDate* SpawnEntry() const { return hasSpawnEntry_ ? &spawnEntry_ : nullptr; }
  std::vector<SkillRef> skills;  // casting priority order
  glm::vec3 backPos{0.0f};
  glm::vec3 targetPos{0.0f};
  glm::vec3 pingPPos{0.0f};
  AiType aiTypeNow = AiType::no;
  float skillColdPlus = 0.0f;
  float skillColdPlusAiType = 0.0f;
  SkillRef runingSkill;
  bool way1PingP = false, way2PingP = false;
  float lobbyBattleTime = 0.0f;
  float lastAttackTime = 0.0f;
  bool onlyAttack = false;
  bool isWaitRun = false;
  float aroundRota = 0.0f;

  // The pattern the brain uses for `skill`: the skill's own, overridden by the spawn entry for
  // the four slot skills; `no` becomes `chase`.
  AiType SetAiType(const Skill& skill) const;
  // The mana `my` needs for `skill`: the AI-driven hero pays 1.8 times the cost.
  int ManaNeeded(const Skill& skill) const;
  // Recomputes targetPos for the current pattern (and the follow rule of companions).
  void SetTargetPos();
  void SetDestination();

 private:
  // Kept in place from life to life, so that setting it again allocates nothing.
  static constexpr size_t kTemplateNameRoom = 48;
  SpawnEnemDate spawnEntry_;
  bool hasSpawnEntry_ = false;
  void BuildSkills();
  bool MayCast(const Skill& skill, AiType pattern) const;
  void PlaySkills(const SkillRef& skill);
  void StopRun();
  float RunningSpellDistance() const;
  glm::vec3 TargetOrBack() const;
  glm::vec3 RandomDirection();

  void ChasePos();
  void RandomPos();
  void RunAwayPos();
  void PingPongPos();
  void PingPWay1();
  void PingPWay2();
  void PingPChase();
  void AroundPos();
  void KeepHomePos();
  void FriendlyFllow();

  bool IsHero() const;
  bool IsFriendly() const;
  bool IsEnemy() const;

  glm::vec3 bornPos{0.0f};
  engine::NavHit lastSample;
};

}  // namespace game
