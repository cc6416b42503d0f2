#pragma once
// The skill records: Skill (one skill and its running state), SkillUnit (a unit's five slots and
// their extra lists) and SkillPara (the parameters of one cast). Plain records with public
// fields; records are shared by reference between a slot, a running cast and the buffs that
// hold them.

#include <memory>
#include <string>
#include <vector>

#include "core/enums/ai_type.h"
#include "core/enums/skill_kinds.h"
#include "core/enums/skill_name.h"
#include "platform/scene/handle.h"
#include "platform/scene/hook.h"

namespace engine {
class Transform;
}

namespace game {

class UnitBace;
struct Skill;
struct SkillPara;

using SkillOperation = engine::Callback<UnitBace*, UnitBace*, Skill&, SkillPara&>;
using SkillBinding = engine::Callback<UnitBace*, Skill&>;

struct Skill {
  SkillName skillName = SkillName::no;  // `no` marks an empty slot
  SpellType spell = SpellType::no;
  SkillAni skillAni = SkillAni::passive;
  SkillType skillType = SkillType::attackSolo;
  std::vector<engine::ObjectHandle> effList;  // scene objects this skill keeps (summons)
  std::string overrClip;
  bool canMove = true;
  bool canMoveDontBreak = false;
  bool isAssDir = false;
  AiType aiType = AiType::chase;
  float spellDistance = 1.5f;
  int max = 2;
  int lv = 1;
  int cost = 0;
  float coolTime = 0.0f;
  float keepTime = 0.0f;
  float chargePara = 0.0f;
  float nextTime = 1.5f;
  int useTimes = 0;
  bool disAble = false;
  std::string keepEffect;
  bool isKeeping = false;
  float nowKeepTime = 0.0f;
  float nowChargePara = 0.0f;
  float nowCoolTime = 0.0f;
  float nowNextTime = 0.0f;
  int nowNextIndex = 0;
  int nowUseTimes = 0;
  SkillOperation skill;
  SkillBinding inIt;
  SkillBinding desIt;

  bool IsEmpty() const { return skillName == SkillName::no; }
};

using SkillRef = std::shared_ptr<Skill>;

// Puts `record` into the slot for a unit's set-up and returns the slot's record: the slot's own
// record when nothing else holds that one (its list and texts keep their room, so filling them
// in again allocates nothing), else a new one.
inline Skill& RenewSkill(SkillRef& slot, Skill&& record = Skill{}) {
  if (slot && slot.use_count() == 1) {
    // The list of kept objects keeps its room (a summoning skill fills it again).
    std::vector<engine::ObjectHandle> kept = std::move(slot->effList);
    kept.clear();
    *slot = std::move(record);
    if (slot->effList.empty()) slot->effList.swap(kept);
  } else {
    slot = std::make_shared<Skill>(std::move(record));
  }
  return *slot;
}

struct SkillUnit {
  SkillRef passive, attack, skill, ultimate, item;
  std::vector<SkillRef> passiveList, attackList, skillList, ultimateList, itemList;
};

struct SkillPara {
  float power = 1.0f;
  engine::Transform* bulletPos = nullptr;  // valid during the cast's hit event only
  float angle = 0.0f;
  float keepTime = 0.0f;
  float chargePara = 0.0f;
  bool isAssDir = false;
  bool isDouble = false;
  engine::Hook<UnitBace*, engine::Transform*> damageEffects;

  // Back to a new cast's values; the hook keeps its room.
  void Reset() {
    power = 1.0f;
    bulletPos = nullptr;
    angle = keepTime = chargePara = 0.0f;
    isAssDir = isDouble = false;
    damageEffects.Clear();
  }

  // Takes every field of `para` but the once-effects, which belong to the cast they were
  // copied into: a repeated cast must not apply them a second time.
  void CopyData(const SkillPara& para) {
    power = para.power;
    bulletPos = para.bulletPos;
    angle = para.angle;
    keepTime = para.keepTime;
    chargePara = para.chargePara;
    isAssDir = para.isAssDir;
    isDouble = para.isDouble;
  }
};

// The copy of a cast's parameters a projectile or effect carries, or none. Used like an
// optional, but the storage (the hook's room above all) stays from one cast to the next, so a
// pooled object that carries parameters again allocates nothing.
class KeptSkillPara {
 public:
  KeptSkillPara() { value_.damageEffects.Reserve(kHookRoom); }
  KeptSkillPara& operator=(const SkillPara& para) {
    value_ = para;
    held_ = true;
    return *this;
  }
  void reset() {
    value_.Reset();
    held_ = false;
  }
  explicit operator bool() const { return held_; }
  SkillPara& operator*() { return value_; }
  const SkillPara& operator*() const { return value_; }
  SkillPara* operator->() { return &value_; }
  const SkillPara* operator->() const { return &value_; }

 private:
  static constexpr size_t kHookRoom = 4;
  SkillPara value_;
  bool held_ = false;
};

}  // namespace game
