#include "buffs/buff_base.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kHangHeight = 0.01f;  // above the bearer's feet, when hung on the bearer itself
// Speeds that differ by less are the same: stacked float changes land a rounding step off.
constexpr float kSpeedEpsilon = 1e-6f;

void SetLayerWithChildren(engine::Transform& node, int layer) {
  node.Object().SetLayer(layer);
  for (engine::Transform* child : node.Children()) child->Object().SetLayer(layer);
}

}  // namespace

const engine::OperationTable& BuffBase::ClassOperations() {
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(),
      {engine::Operation::Of<&BuffBase::BuffRunLoop>("BuffRunLoop"),
       engine::Operation::Of<&BuffBase::DestroyByPool>("DestroyByPool"),
       engine::Operation::Of<&BuffBase::Prepare>("Prepare")});
  return table;
}

void BuffBase::Awake() {
  trs = &Trans();
}

void BuffBase::Prepare() {
  KeptName(Object().Name());  // the name its bearers' buff tables will hold
}

void BuffBase::Read(const engine::FieldReader& fields) {
  fields.Read("buffLvMax", buffLvMax);
  fields.Read("value", value);
}

void BuffBase::Init(BuffType buffType_, UnitBace* my_, UnitBace* owner_, float destroyTime_,
                    BuffState buffState_, int buffLv_, int buffLvMax_, float loopTime_,
                    float value_, engine::Transform* parent_, const SkillRef& skill_,
                    const SkillPara* skillPara_) {
  if (!my_) return;
  if (!trs) trs = &Trans();
  buffType = buffType_;
  my = my_;
  owner = owner_;
  destroyTime = buffLv == 0 ? destroyTime_ : std::max(destroyTime, destroyTime_);
  buffLvMax = buffLvMax_;
  buffState = buffState_;

  if (skill_ != skill) {
    skill = skill_;
    BuffAddSkill();
  }
  timeCount = 0.0f;
  if (skillPara_) {
    skillPara = *skillPara_;
  } else {
    skillPara = SkillPara{};
  }

  PlaceOn(*my_, parent_);

  if (buffLv_ == -1) {
    if (buffLv < buffLvMax) {
      value = valueInEffect = value_;
      if (buffLv == 0) BuffFirstAdd();
      ++buffLv;
      BuffAdd();
    } else if (std::fabs(value_) > std::fabs(valueInEffect)) {
      // At the top level only the extra strength is still to apply.
      value = value_ - valueInEffect;
      valueInEffect = value_;
      BuffAdd();
    }
  } else {
    buffLv = buffLv_;
    value = valueInEffect = value_;
    BuffAdd();
  }

  if (loopTime_ != loopTime) {
    loopTime = loopTime_;
    CancelInvoke("BuffRunLoop");
    if (loopTime > 0.0f) InvokeRepeating("BuffRunLoop", loopTime, loopTime);
  }
}

void BuffBase::PlaceOn(UnitBace& bearer, engine::Transform* parentNode) {
  engine::Transform& bearerNode = bearer.Trans();
  engine::Transform& hang = parentNode ? *parentNode : bearerNode;
  parent = hang.Object().Handle();
  trs->SetParent(&hang, true);
  trs->SetPosition(parentNode ? hang.Position()
                              : bearerNode.Position() + glm::vec3(0.0f, kHangHeight, 0.0f));
  trs->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  trs->SetLocalScale(glm::vec3(1.0f));
  // A bearer drawn on another layer (hidden in grass) carries its buffs with it.
  if (!bearer.materObjList.empty()) {
    if (engine::GameObject* first = bearer.materObjList.front().Get(); first && first->Layer()) {
      SetLayerWithChildren(*trs, first->Layer());
    }
  }
}

void BuffBase::ReSet(int buffLv_) {
  if (buffLv_ == -1) {
    if (buffLv < buffLvMax) ++buffLv;
  } else {
    buffLv = buffLv_;
  }
  BuffRset();
}

void BuffBase::BuffRunLoop() {
  timeCount += loopTime;
  BuffLoop();
  if (destroyTime != 0.0f && timeCount >= destroyTime) DestroyByPool();
}

void BuffBase::DestroyByPool() {
  ExitByPool();
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  auto entry = bearer->BuffDic.find(Object().Name());
  if (entry != bearer->BuffDic.end() && entry->second.Get() == this) entry->second = nullptr;
}

void BuffBase::ExitByPool() {
  buffLv = 0;
  if (Object().Layer() != 0) SetLayerWithChildren(Trans(), 0);
  BuffRemove();
  // The skill and cast belong to this use of the buff: a later set-up with the same skill is
  // a new one and brings it again (BuffAddSkill).
  skill = nullptr;
  skillPara.CopyData(SkillPara{});
  skillPara.damageEffects.Clear();  // keeps its room for the next cast's once-effects
  CancelInvoke();
  loopTime = 0.0f;
  Object().SetActive(false);
  PoolManager::Instance().PushObj(Trans());
}

void BuffBase::BuffRun(UnitBace* /*target*/) {}

void BuffBase::BuffSkillRemove(const Skill& /*skill*/) {}

float BuffBase::SetMoveSpeedByMin(float speed) {
  UnitBace* bearer = my.Get();
  if (!bearer) return 0.0f;
  const float floor = GameManager::Instance() ? GameManager::Instance()->minMoveSpeed : 0.2f;
  const float m = bearer->MoveSpeed();
  if (m + speed < floor) {
    speed = floor - m;
    if (std::fabs(speed) < kSpeedEpsilon) return 0.0f;  // already at the floor
  }
  bearer->SetMoveSpeed(m + speed);
  return speed;
}

float BuffBase::SetAttackSpeedByMin(float attackSpeed) {
  UnitBace* bearer = my.Get();
  if (!bearer) return 0.0f;
  const float floor = GameManager::Instance() ? GameManager::Instance()->minAttackSpeed : 0.2f;
  const float a = bearer->AttackSpeed();
  if (a + attackSpeed < floor) {
    attackSpeed = floor - a;
    if (std::fabs(attackSpeed) < kSpeedEpsilon) return 0.0f;
  }
  bearer->SetAttackSpeed(a + attackSpeed);
  return attackSpeed;
}

}  // namespace game
