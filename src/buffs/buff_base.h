#pragma once
// BuffBase: a timed or permanent modifier carried by a unit (its bearer), kept in the bearer's
// BuffDic under its template's name. Subclasses give the behaviour through the eight virtual
// operations; the base handles set-up and re-application with levels, the lifetime, the tick
// and the return to the pool.
//
// Life: parked -> UnitBace::CheckBuffToAdd (in the map) -> Init (first level) -> more Init calls
// (levels, lifetime restarted) -> DestroyByPool (lifetime over, or ended by its owner) or
// ExitByPool (the bearer itself goes to the pool) -> parked.

#include "core/enums/buff_kinds.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "units/skill.h"
#include "units/unit_parts.h"

namespace engine {
class FieldReader;
class Transform;
}  // namespace engine

namespace game {

class UnitBace;

class BuffBase : public UnitBuff {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  BuffType buffType = BuffType::plus;  // a label; nothing reads it
  engine::Ref<UnitBace> my;            // the bearer
  engine::Ref<UnitBace> owner;         // who applied it (the bearer itself for passives)
  engine::ObjectHandle parent;         // where the buff object hangs
  float destroyTime = 0.0f;            // lifetime from the latest set-up; 0 = until removed
  float loopTime = 0.0f;               // tick period; 0 = no tick
  int buffLv = 0;                      // stacks; 0 = not in effect
  int buffLvMax = 1;
  float value = 0.0f;  // what the latest BuffAdd applies; its meaning is the subclass's
  // The strength the buff stands at: the value of its latest stack, raised by each stronger
  // re-application at the highest level (whose BuffAdd gets only the difference in `value`).
  float valueInEffect = 0.0f;
  SkillRef skill;
  SkillPara skillPara;
  engine::Transform* trs = nullptr;  // the buff's own node
  float timeCount = 0.0f;            // seconds ticked since the latest set-up

  // Sets the buff up, or re-applies it. buffLv -1 adds one level (up to buffLvMax); any other
  // value sets the level outright. The lifetime restarts; while in effect it only grows.
  // A re-application at the highest level with a stronger value applies only the part beyond
  // the strength in effect, so the total is the strongest value received. A changed loopTime
  // restarts the tick. `parent` nullptr hangs it on the bearer.
  void Init(BuffType buffType, UnitBace* my, UnitBace* owner, float destroyTime,
            BuffState buffState, int buffLv, int buffLvMax, float loopTime, float value,
            engine::Transform* parent, const SkillRef& skill, const SkillPara* skillPara);
  // -1 adds one level up to buffLvMax, any other value sets it; then BuffRset.
  void ReSet(int buffLv);
  // Ends the buff and removes it from its bearer's map.
  void DestroyByPool();
  // A copy made ready by the pool at scene load: keeps its name for the buff tables.
  void Prepare();
  // Ends the buff and parks it, leaving the bearer's map to the caller. It forgets its skill
  // and cast, so its next set-up starts from none. (The buff's state, buffState, is a field of
  // UnitBuff.)
  void ExitByPool() override;
  // The tick: counts the lifetime, runs BuffLoop, ends the buff when its time is up.
  void BuffRunLoop();

  // The buff's reaction, usually bound to a unit hook.
  void BuffRun(UnitBace* target) override;
  // A kit's unbinding operation calls this when the skill feeding the buff leaves its slot.
  virtual void BuffSkillRemove(const Skill& skill);

  void Awake() override;
  void Read(const engine::FieldReader& fields);

 protected:
  virtual void BuffLoop() {}
  virtual void BuffAdd() {}
  virtual void BuffFirstAdd() {}
  virtual void BuffAddSkill() {}
  virtual void BuffRset() {}
  virtual void BuffRemove() {}

  // Moves the bearer's MoveSpeed (AttackSpeed) by `speed` but not below the game's minimum;
  // returns the change actually applied, which the subclass subtracts again on removal.
  float SetMoveSpeedByMin(float speed);
  float SetAttackSpeedByMin(float attackSpeed);

 private:
  void PlaceOn(UnitBace& bearer, engine::Transform* parentNode);
};

}  // namespace game
