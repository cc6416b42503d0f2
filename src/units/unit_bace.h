#pragma once
// UnitBace: every fighting unit (hero, companions, summons, enemies, bosses). It holds the unit's
// template values and live statistics, sets them up from its level on each life, keeps its side
// registration, runs its per-second and per-three-seconds upkeep and returns itself to the pool.
// Unit kinds derive from it and only build their skill sets (InitSkill).
//
// Life: parked -> GetObj -> Init -> placed -> SetGroup -> (Owner, AI) -> fights -> dies ->
// DestroyByPool -> parked. Units are never destroyed in play.

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/enums/buff_kinds.h"
#include "core/enums/damage_kinds.h"
#include "core/enums/unit_name.h"
#include "core/game_manager.h"
#include "platform/gfx/material.h"
#include "platform/scene/component.h"
#include "platform/scene/hook.h"
#include "units/buff_table.h"
#include "units/damage_via.h"
#include "units/skill.h"
#include "units/unit_parts.h"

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
class GrassItemCtrl;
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

  // Bounds of the template's values (checked at load) and of the level the scaling uses, so
  // base + level x increment stays far inside 32 bits.
  static constexpr int kMaxLevel = 1000;
  static constexpr int kMaxBaseStat = 1000000;
  static constexpr int kMaxStatPerLevel = 100000;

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
  // The unit's own components: they hold across its pool lives.
  PartRef<SkillMoveBase, UnitMover> skillMov;
  engine::OwnRef<engine::Collider> col;  // the registry key
  engine::OwnRef<engine::CapsuleCollider> capsuleCol;
  engine::OwnRef<engine::NavMeshAgent> nav;
  PartRef<AiBase, UnitAi> ai;
  engine::OwnRef<engine::Rigidbody> rig;
  engine::OwnRef<engine::Animator> anim;
  const engine::ClipSet* aniOverr = nullptr;             // the clip set as loaded
  const engine::ClipSet* aniOverrBeforeChang = nullptr;  // the set before the first skill change
  BuffTable BuffDic;                                     // by template name
  // The registries of this unit's side and of the other side (members of the game manager).
  ColliderList GameManager::*friendsGroup = nullptr;
  ColliderList GameManager::*enemyGroup = nullptr;
  ColliderList GameManager::*friendsBullets = nullptr;
  ColliderList GameManager::*enemyBullets = nullptr;
  int lv = 0;  // 0 .. kMaxLevel; the scaling clamps whatever code sets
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

  // Grass state: the patch entered last (a tuft's parent node, or the hero's light), and
  // whether the unit is hidden from the other side.
  engine::ObjectHandle GrassOfEnter;
  bool isInsideGrass = false;
  // An enemy hidden in grass or under the hero's light: the player sees nothing of it, neither
  // the unit nor its bar nor its damage numbers. A hidden friend stays in view (tinted grey).
  bool HiddenFromPlayer() const;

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
  // The damage and healing operation: gates, combat, thorns, dodge, critical hit, life steal,
  // armour, damage reduction, hooks, text, death and the hit reaction. `damage` is positive;
  // healing is a positive amount of type heal. `attacker` may be nullptr. `source` says which
  // delivery object dealt the hit, for the event log only.
  virtual void TakeDamage(float damage, UnitBace* attacker, DamageType type, HitSource source = {});

  // Death. ToDeath: the normal death, whose animation ends in Die. ToDeathUseEff: immediate
  // removal with a vanishing effect and no death hooks (dismissed summons). Die: back to the
  // pool, unless a revival hook takes the unit over. DeathExit: leaving the fight (casting,
  // scheduled calls, grass, marker, summoner's list, registries). DeathAnimeSet: gait off.
  void ToDeath();
  void ToDeathUseEff();
  void Die();
  void DeathExit();
  void DeathAnimeSet();
  UnitBace* Killer() const { return killer.Get(); }

  // Casting. Spelld starts a cast of `skill` (mpDown -1: pay cost x power at the hit); the
  // clip's events Spell and Touch (argument text "side,angle,power,march,slot") shape and
  // deliver it; Cold ends it and starts the cooldown (coolTimeSet 0: computed from coolTime,
  // the unit's or its owner's coolDown, plus coolTimePlus).
  void Spelld(const SkillRef& skill, bool isAssDir, int mpDown, bool aiCanBreak);
  void Spell(std::string_view args);
  // A copy made ready by the pool at scene load: adds the parts the first set-up would add
  // (AI, dash mover, body) and builds the skill records, so that set-up allocates nothing in
  // play.
  void Prepare();
  void Touch(std::string_view args);
  void Cold(Skill& skill, float coolTimePlus, float coolTimeSet);
  void SkillColdDownAll(float downValue);
  void SkillColdDownOne(Skill& skill, float downValue);
  // Plays a state (or sets a bool, or the gait for "run", "walk", "dash"); anything but turning
  // a bool off interrupts the running cast, which keeps a tenth of its cooldown.
  void PlayAnime(std::string_view animName, bool isBool, bool On);
  // Keeps `skill.disAble` current.
  void CheckSkillUseble(Skill& skill);
  // Turning toward a point by 5 degrees per call of the repeating LookAtRotate.
  void LookAtPos(const glm::vec3& tarPos);
  void LookAtRotate();
  void CancelRotate();
  // Copies the definition of `skillNew` into `skill` and resets its state; returns `skill`.
  static Skill& SetSkillPara(const Skill& skillNew, Skill& skill);
  // Puts a skill into slot `oldSkillPos` (index -1), into its list at `index`, or appends it to
  // the list (isAdd), with the binding operations and the skill's clip for the slot.
  void ChangSkill(Skill& newSkillData, SkillAni oldSkillPos, bool isAdd, int index);
  SkillRef& SlotRecord(SkillAni slot);
  std::vector<SkillRef>& SlotList(SkillAni slot);

  // The buff map by template name. The two look-ups return a BuffBase (they are templates only
  // so that this header needs no buff header; Buff is always BuffBase).
  bool CheckBuff(std::string_view buffName) const;
  // The present buff of that template, or a new one from the pool entered in the map (not yet
  // set up: the caller calls Init). nullptr when the template is no buff.
  template <class Buff = BuffBase>
  Buff* CheckBuffToAdd(std::string_view templateName) {
    static_assert(std::is_same_v<Buff, BuffBase>);
    return static_cast<Buff*>(AddBuff(templateName));
  }
  template <class Buff = BuffBase>
  Buff* CheckBuffToGet(std::string_view buffName) const {
    static_assert(std::is_same_v<Buff, BuffBase>);
    return static_cast<Buff*>(FindBuff(buffName));
  }
  void CheckBuffStateToRun(std::string_view templateName, BuffState state, UnitBace* attacker);
  bool GetCheckBuffStateToRun(std::string_view templateName, BuffState state, UnitBace* attacker);

  // Distinguishes the lives of units in the event log; new at every Init.
  uint32_t lifeId = 0;

  // Tint: apply; make resting and apply; apply the resting tint.
  void SetMaterialColor(const glm::vec4& color, float rimSize);
  void SetMaterialColorDefult(const glm::vec4& color, float rimSize);
  void ResetMaterialColor();
  // Grass concealment. A tuft calls OnUnitEnterGrass / OnUnitExitGrass with its patch (its
  // parent node) and itself as the unit's volume enters and leaves it; the hero's light calls
  // them with its own node and no tuft. ClearGrass forgets every grass volume at once (the unit
  // is deactivated, or the hero stands in the portal) and tells the tufts it was in.
  void OnUnitEnterGrass(engine::Transform* grass, GrassItemCtrl* grassItemCtrl);
  void OnUnitExitGrass(engine::Transform* grass, GrassItemCtrl* grassItemCtrl);
  void ClearGrass();
  // How many grass volumes (and the hero's light) the unit is inside; never below 0.
  int GrassEnterCounter() const { return _grassEnterCounter; }

  // Properties with side effects.
  float MoveSpeed() const { return moveSpeed_; }
  void SetMoveSpeed(float v);
  float AttackSpeed() const { return attackSpeed_; }
  void SetAttackSpeed(float v);
  float SkillSpeed() const { return skillSpeed_; }
  void SetSkillSpeed(float v);
  // The field alone, leaving the animator: the new speed shows from the next cooldown start.
  void SetSkillSpeedField(float v) { skillSpeed_ = v; }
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
  // Marks a companion adopted by the hero as having lost its own summoner.
  void SetOwnerDead(bool dead) { isOwnerDead_ = dead; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Every template field; "unitName" is the enumerator's text.
  void Read(const engine::FieldReader& fields);

 private:
  void TakeReferences();
  void AttachParts();
  void ClearHooks();
  void ScaleByLevel();
  // Hides the unit when it stands in grass with no opponent close in the same patch, has not
  // cast within 3 s and is alive; otherwise reveals it.
  void CheckGrassStates();
  void HideInGrass();
  // Reveals a hidden unit; `reason` names the cause in the event log.
  void ViewInGrass(const char* reason = "hit");
  // Shows the hidden (9) or seen (any other) state: enemies change the layer of their visible
  // parts, marker and buff objects; friends are tinted grey or back to their resting tint.
  void SetInGrassLayer(int layerNum);
  void EnterFight(UnitBace* other);
  void EffectsAttack(UnitBace* attacker, DamageType type);
  float ArmourAgainst(const UnitBace* attacker, float damage) const;
  void EffectsDeath();
  void DeathBehaviour();
  void StopMovement();
  void SkillTimerRun(Skill& skill, float step);
  engine::Transform* BulletAnchor(std::string_view side) const;
  void ChangeSlotClip(SkillAni slot, const std::string& clipName);
  void UpdateAgentSpeed();
  ColliderList* Registry(ColliderList GameManager::*member) const;
  UnitBuff* FindBuff(std::string_view buffName) const;
  UnitBuff* AddBuff(std::string_view templateName);

  std::vector<engine::MaterialPtr> materialList;
  // The parameters of the cast being delivered (Touch), kept so that hooks put on them
  // allocate nothing once grown; `touching_` counts Touch calls under way.
  SkillPara castPara_;
  int touching_ = 0;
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
  std::vector<engine::Ref<GrassItemCtrl>> grassList;  // one entry per tuft entry
};

}  // namespace game
