#pragma once
// UnitBace: every fighting unit (hero, companions, summons, enemies, bosses). It holds the unit's
// template values and live statistics, sets them up from its level on each life, keeps its side
// registration, runs its per-second and per-three-seconds upkeep and returns itself to the pool.
// Unit kinds derive from it and only build their skill sets (InitSkill).
//
// Life: parked -> GetObj -> Init -> placed -> SetGroup -> (Owner, AI) -> fights -> dies ->
// DestroyByPool -> parked. Units are never destroyed in play.

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/enums/damage_kinds.h"
#include "core/enums/unit_name.h"
#include "core/game_manager.h"
#include "platform/gfx/material.h"
#include "platform/scene/component.h"
#include "platform/scene/hook.h"
#include "units/skill.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class FieldReader;
class NavMeshAgent;
class Rigidbody;
struct ClipSet;
}  // namespace engine

namespace game {

class AiBase;
class BuffBase;
class SkillMoveBase;

class UnitBace : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  // Identity and template flags.
  UnitName unitName = UnitName::no;
  bool isUnit = true;
  bool isHero = false;
  bool isBoss = false;    // spawned as a boss; cleared by Init
  bool isGanger = false;  // a doppelganger; cleared by Init

  // Base values ("In", level 0) and per-level increments ("Lv"), from the template.
  int expIn = 10, expLv = 2, expUpIn = 200, expUpLv = 40;
  int hpIn = 200, hpLv = 60;
  int attackIn = 30, attackLv = 9;
  int mpIn = 200;
  int magicIn = 0;
  float attackDistanceIn = 1.5f;
  float attackMissDistanceIn = 0.5f;
  int bulletsLevelIn = 1;
  float rotateSpeedIn = 1.0f;
  float critAttackIn = 0.0f;
  float critDamageIn = 1.5f;
  int armorIn = 5;
  int restoreHpIn = 5;
  int restoreMpIn = 5;
  int moveIn = 300;
  int mpLv = 0, magicLv = 0;
  float attackDistanceLv = 0.0f, critAttackLv = 0.0f;
  int armorLv = 0, restoreHpLv = 0, restoreMpLv = 0;

  // Presentation and anchor points.
  bool canChangeAnim = false;
  std::vector<engine::ObjectHandle> materObjList;  // renderers whose materials are tinted
  glm::vec4 colorDefult{1.0f};
  float colorRimSize = 0.3f;
  std::string weaponAudio;  // hit sound; Init falls back to sounds.DamageHit
  engine::ObjectHandle bulletPosLeft, bulletPosRight, bulletPosMiddle;
  engine::ObjectHandle beHitPos;

  // Skill and casting state.
  SkillUnit skills;
  bool isSkilling = false;
  bool aiCanBreak = false;
  bool isMarchSkill = false;
  SkillRef runningSkill;
  bool isKeepingSkill = false;

  // Live statistics.
  int hpMax = 0;
  int mpMax = 0;
  int attack = 0, magic = 0;
  float attackDistance = 0.0f, attackMissDistance = 0.0f;
  int bulletsLevel = 0;
  float rotateSpeed = 0.0f;
  float critAttack = 0.0f, critDamage = 0.0f;
  int armor = 0;
  float dodge = 0.0f;
  int restoreHp = 0, restoreMp = 0;
  int downHp = 0;  // lost per tick by a summon whose owner is gone
  bool cantRun = false;
  bool inPool = false;
  float coolDown = 0.0f;
  float armorBreak = 0.0f;
  float armorThorns = 0.0f;
  int attackSuck = 0;
  float magicSuck = 0.0f;
  int itemTimes = 0;
  int warningDefault = 0;
  int warningDistance = 0;

  // Relations and references.
  SkillRef swpanSkill;               // the skill that summoned this unit
  engine::Transform* trs = nullptr;  // the unit's own node and object, set by the first Init
  engine::GameObject* obj = nullptr;
  engine::Ref<SkillMoveBase> skillMov;
  engine::Ref<engine::Collider> col;  // the registry key
  engine::Ref<engine::CapsuleCollider> capsuleCol;
  engine::Ref<engine::NavMeshAgent> nav;
  engine::Ref<AiBase> ai;
  engine::Ref<engine::Rigidbody> rig;
  engine::Ref<engine::Animator> anim;
  const engine::ClipSet* aniOverr = nullptr;             // the clip set as loaded
  const engine::ClipSet* aniOverrBeforeChang = nullptr;  // the set before the first skill change
  std::map<std::string, engine::Ref<BuffBase>> BuffDic;
  // The registries of this unit's side and of the other side (members of the game manager).
  ColliderList GameManager::*friendsGroup = nullptr;
  ColliderList GameManager::*enemyGroup = nullptr;
  ColliderList GameManager::*friendsBullets = nullptr;
  ColliderList GameManager::*enemyBullets = nullptr;
  int lv = 0;
  float damageReduction = 0.0f;
  float fightTimer = 0.0f;  // seconds of combat left; > 0 means in combat

  // The event hooks, cleared at the start of every life.
  engine::Hook<> hpChangedEffects;
  engine::Hook<UnitBace*> targetChangeEffects;
  engine::Hook<UnitBace*> beDamageEffects;
  engine::Hook<UnitBace*> beAttackEffects;
  engine::Hook<UnitBace*> beSkillEffects;
  engine::Hook<UnitBace*> damageEffects;
  engine::Hook<UnitBace*> attackEffects;
  engine::Hook<engine::Transform*> attackAfterShockEffects;
  engine::Hook<UnitBace*> skillEffects;
  engine::Hook<UnitBace*, engine::Transform*> attackOnceEffects;
  engine::Hook<UnitBace*, engine::Transform*> skillOnceEffects;
  engine::Hook<UnitBace*> deathEffects;
  engine::Hook<UnitBace*> killEffects;
  engine::Hook<UnitBace*> lifeDeathEffects;
  engine::Hook<UnitBace*> lifeDieEffects;
  engine::Hook<UnitBace*> dieEffects;
  engine::Hook<UnitBace*> friendsDieEffects;
  engine::Hook<UnitBace*> enemyDieEffects;
  engine::Hook<UnitBace*> inFightEffects;
  engine::Hook<UnitBace*> outFightEffects;
  engine::Hook<UnitBace*, Skill&, SkillPara&> useAttackEffects;
  engine::Hook<UnitBace*, Skill&, SkillPara&> useSkillEffects;

  float lastSkillTimer = 0.0f;
  float rotateY = 0.0f, rotateYCount = 0.0f, rotateDir = 0.0f;
  bool isRotate = false;
  bool lifeDeathOnly = false, doubleSkillOnly = false;

  // Grass state.
  engine::ObjectHandle GrassOfEnter;
  bool isInsideGrass = false;
  std::vector<engine::ObjectHandle> grassList;

  // Sets the unit's own object for the unit tables (the player manager calls it on templates).
  void InitBefor();
  // Sets the unit up for a life: references (first time), flags, hooks, tint, level scaling,
  // upkeep, animator, skills and skill timer.
  void Init();
  // Builds the skill set; the base only re-reads the animator's clip set.
  virtual void InitSkill(SkillUnit& skillSet);
  // Joins a side: the game manager's friendsList or enemyList; nullptr leaves its side.
  void SetGroup(const ColliderList* group);
  // Chooses the gait animation from the "moveSpeed" float (true) or stops every gait (false).
  void SetMoveSpeedBool(bool isTrue);
  // Every second: the combat timer and grass concealment.
  void PropertyCheck();
  // Every three seconds: regeneration out of combat, mana, and a lost owner's summon decay.
  void RestoreLoop();
  // Back to the pool: dash, skill unbinding, buffs, animator, tint, agent, registries.
  void DestroyByPool();
  // The run judgement of a dying unit: the hero lost ends the run, the last enemy the wave.
  void GameSet();
  // The skill timer tick, every invokeLoopTime.
  void SkillTimer();
  // Applies a damage event to this unit.
  void TakeDamage(int damage, UnitBace* attacker, DamageType type);

  // Tint: apply; make resting and apply; apply the resting tint.
  void SetMaterialColor(const glm::vec4& color, float rimSize);
  void SetMaterialColorDefult(const glm::vec4& color, float rimSize);
  void ResetMaterialColor();
  // Forgets the grass the unit stood in.
  void ClearGrass();

  // Properties with side effects.
  float MoveSpeed() const { return moveSpeed_; }
  void SetMoveSpeed(float v);
  float AttackSpeed() const { return attackSpeed_; }
  void SetAttackSpeed(float v);
  float SkillSpeed() const { return skillSpeed_; }
  void SetSkillSpeed(float v);
  int Hp() const { return hp_; }
  void SetHp(int v);
  int Mp() const { return mp_; }
  void SetMp(int v);
  int Move() const { return move_; }
  void SetMove(int v);
  UnitBace* Owner() const { return owner_.Get(); }
  void SetOwner(UnitBace* u);
  UnitBace* Target() const { return target_.Get(); }
  void SetTarget(UnitBace* u);

  // Whether the unit has had an owner since its set-up, and whether that owner is gone.
  bool IsSummoned() const { return isSummoned_; }
  bool IsOwnerDead() const { return isOwnerDead_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Every template field; "unitName" is the enumerator's text.
  void Read(const engine::FieldReader& fields);

 private:
  void TakeReferences();
  void ClearHooks();
  void ScaleByLevel();
  void CheckGrassStates();
  void UpdateAgentSpeed();
  ColliderList* Registry(ColliderList GameManager::*member) const;

  std::vector<engine::MaterialPtr> materialList;
  engine::ObjectHandle keepPos, keepEffect;
  bool LoopedSkillOnce = false;
  bool isAssDir = false;
  int mpDown = -1;
  int hp_ = 0;
  int mp_ = 0;
  float attackSpeed_ = 1.0f;
  float skillSpeed_ = 1.0f;
  float moveSpeed_ = 1.0f;
  int move_ = 0;
  bool isOwnerDead_ = false;
  bool isSummoned_ = false;
  engine::Ref<UnitBace> target_;
  engine::Ref<UnitBace> owner_;
  engine::Ref<UnitBace> killer;
  engine::ObjectHandle shadow;
  float ReceivedHighestDamage = 0.0f;
  int _grassEnterCounter = 0;
};

}  // namespace game
