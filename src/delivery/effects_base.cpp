/*
 * Runs an effect that can strike, buff and chip what enters its volume for part of its life.
 * Activation, directly or after a wait, opens the strike window through Able and On, which also
 * schedule its closing and the return to the pool. Contacts pass a side test and a shape test
 * before they are struck; a fixed target is struck straight from Init instead. The hit list allows
 * one strike per volume per refresh round, and an effect that hit nothing reports a miss when the
 * window closes.
 */
#include "delivery/effects_base.h"

#include <algorithm>

#include "buffs/buff_base.h"
#include "core/audio_manager.h"
#include "delivery/delivery_rules.h"
#include "platform/data/field_reader.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr int kEffectLayer = 2;
constexpr float kBuffTick = 0.1f;

bool StrikesProps(DamageType t) {
  return t == DamageType::attack || t == DamageType::magic;
}

}  // namespace

const engine::OperationTable& EffectsBase::ClassOperations() {
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(),
      {engine::Operation::Of<&EffectsBase::On>("On"),
       engine::Operation::Of<&EffectsBase::DisAble>("DisAble"),
       engine::Operation::Of<&EffectsBase::DestroyByPool>("DestroyByPool"),
       engine::Operation::Of<&EffectsBase::WaitToStart>("WaitToStart"),
       engine::Operation::Of<&EffectsBase::RefreshCollider>("RefreshCollider")});
  return table;
}

void EffectsBase::Read(const engine::FieldReader& fields) {
  fields.Read("destroyTime", destroyTime);
  fields.Read("disAbleTime", disAbleTime);
  fields.Read("ableTime", ableTime);
  if (destroyTime < 0.0f) fields.Fail("destroyTime", "must not be negative");
  if (disAbleTime < 0.0f) fields.Fail("disAbleTime", "must not be negative");
  if (ableTime < 0.0f) fields.Fail("ableTime", "must not be negative");
}

void EffectsBase::Awake() {
  trs = &Trans();
  obj = &Object();
  executedList.reserve(kStruckRoom);
  onceExecutedList.reserve(4);
  for (std::string* name : {&buffAdd, &h_Template, &o_Template, &clip}) {
    name->reserve(kTemplateNameRoom);
  }
  // Without a value of its own the strike window closes halfway: a destroyTime of 2 closes it 1
  // second after On.
  if (disAbleTime == 0.0f) disAbleTime = destroyTime * 0.5f;
  GatherEmitters(*obj, colorParticleList, colorMainList);
  if (!colorMainList.empty()) defaultColor = colorMainList.front();
  color = defaultColor;
}

void EffectsBase::OnEnable() {
  Able();
}

void EffectsBase::Able() {
  // Able may run on activation and again from Init with a new duration; without these cancels the
  // first run's end would cut the second short.
  CancelInvoke("DestroyByPool");
  CancelInvoke("DisAble");
  if (ableTime > 0.0f) {
    Invoke("On", ableTime);
  } else {
    On();
  }
}

void EffectsBase::On() {
  isAble = true;
  if (destroyTime > 0.0f) {
    // The miss report is due before the return when both fall at the same moment.
    Invoke("DisAble", disAbleTime);
    Invoke("DestroyByPool", destroyTime);
  }
  RefreshCollider();
  if (!clip.empty()) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEFAudio(clip);
  }
}

void EffectsBase::Init(UnitBace* owner_, const SkillPara* skillPara_, float destroyTime_,
                       std::string_view h_Template_, std::string_view o_Template_,
                       std::string_view clip_, float waitTime_, UnitBace* target_, float attack_,
                       DamageType damageType_, std::string_view buffAdd_, float buffTime_,
                       BuffType buffType_, float buffValue_, float /*startSize*/,
                       float /*startLifetime*/, DamageRange range_, float loopTime_,
                       float rangeInnerRadius_, float rangeHeight_, DamageUpdate upDataDamege_,
                       const glm::vec4& color_) {
  waitTime = waitTime_;
  h_Template = h_Template_;
  o_Template = o_Template_;
  clip = clip_;
  owner = owner_;
  target = target_;
  if (skillPara_) {
    skillPara = *skillPara_;
    skillPara->bulletPos = nullptr;  // only valid during the cast's hit event
  } else {
    skillPara.reset();
  }
  obj->SetLayer(kEffectLayer);

  // A zero attack keeps the earlier attack and type, and an empty buff name below keeps the
  // earlier buff, so SetColor touches neither. Power() needs the skillPara set above: power 1.5
  // turns attack_ 20 into 30.
  if (attack_ != 0.0f) {
    damageType = damageType_;
    attack = attack_ * Power();
  }
  if (!buffAdd_.empty()) {
    buffAdd = buffAdd_;
    buffType = buffType_;
    buffTime = buffTime_;
    buffValue = buffValue_;
  }
  range = range_;
  rangeInnerRadius = rangeInnerRadius_;
  rangeHeight = rangeHeight_;
  col = obj->GetComponent<engine::Collider>();
  upDataDamege = std::move(upDataDamege_);

  const glm::vec4 wanted = IsNoColor(color_) ? defaultColor : color_;
  if (wanted != color) {
    color = wanted;
    SetStartColor(colorParticleList, color);
  }

  // Strikes the fixed target at once, whatever its distance, and only after attack and buff are
  // set. OnTriggerEnter ignores contacts while a target is held.
  if (UnitBace* fixed = target.Get(); fixed && fixed->col) TakeEffects(*fixed->col);

  if (waitTime != 0.0f) {
    // Drops the end that activation may already have scheduled, which would otherwise fall during
    // the wait.
    CancelInvoke();
    obj->SetActive(false);
    Invoke("WaitToStart", waitTime);
  }
  if (loopTime_ > 0.0f) {
    loopTime = loopTime_;
    // Scheduled after the CancelInvoke above, which would drop it. On opens the first round, so
    // without delays a loopTime of 0.5 gives rounds at 0, 0.5, 1 and so on.
    InvokeRepeating("RefreshCollider", loopTime, loopTime);
  }
  if (destroyTime_ == -1.0f) return;
  destroyTime = disAbleTime = destroyTime_;
  if (waitTime != 0.0f) {
    obj->SetActive(false);
    CancelInvoke("WaitToStart");
    Invoke("WaitToStart", waitTime);
  } else {
    Able();
  }
}

// Going through Init also clears owner, target, skillPara and the template names, and without a
// caster contacts strike nothing. Call it before setting up an effect that should strike, not
// after.
void EffectsBase::SetColor(const glm::vec4& color_) {
  Init(nullptr, nullptr, -1.0f, {}, {}, {}, 0.0f, nullptr, 0.0f, DamageType::no, {}, 0.0f,
       BuffType::minus, 0.0f, 0.0f, 0.0f, DamageRange::no, 0.0f, 0.0f, 0.0f, {}, color_);
}

void EffectsBase::SetAttackDamage(float value) {
  if (value != 0.0f) attack = Power() * value;
}

void EffectsBase::WaitToStart() {
  if (obj->ActiveSelf()) {
    Able();
  } else {
    obj->SetActive(true);  // activation runs Able
  }
}

void EffectsBase::RefreshCollider() {
  // Cleared before the toggle, so a contact raised by re-enabling the volume is not refused for
  // having been struck last round. onceExecutedList stays, so a prop is chipped at most once per
  // life.
  executedList.clear();
  if (engine::Collider* volume = col.Get()) {
    volume->SetEnabled(false);
    volume->SetEnabled(true);
  }
}

void EffectsBase::OnTriggerEnter(engine::Collider& other) {
  if (!isAble || target || &other == col.Get()) return;
  if (IsProtected(other) || executedList.Holds(&other)) return;
  UnitBace* caster = owner.Get();
  if (!caster) return;
  const bool unit = IsFoeOf(*caster, other) || IsFriendlyTarget(*caster, other);
  if (!unit && !HasTag(other, kPropTag)) return;
  if (!PassesShape(other)) return;
  TakeEffects(other);
}

// r: from the node to its volume's point nearest the centre (the body's reach towards the
// centre); h: the node's height above the centre. Feet may sit up to 2r + 0.1 below it.
bool EffectsBase::PassesShape(const engine::Collider& other) const {
  if (range == DamageRange::no) return true;
  const glm::vec3 centre = trs->Position();
  const glm::vec3 node = other.Trans().Position();
  const float r = glm::distance(node, engine::Physics::ClosestPoint(other, centre));
  const float h = node.y - centre.y;
  // With r 0.5 the floor is -1.1: a node 1 below the centre passes, one 1.2 below does not. No
  // case tests an outer radius; the contact itself bounds that.
  const float floor = -(2.0f * r + 0.1f);
  switch (range) {
    case DamageRange::cylinder:
      return h >= floor && h <= rangeHeight;
    case DamageRange::hemisphere:
      return h >= floor;
    case DamageRange::cone: {
      const float flat = glm::distance(glm::vec2(node.x, node.z), glm::vec2(centre.x, centre.z));
      // Bodies too near the axis are spared: with an inner radius of 3 and r 0.5, a node 2 away
      // reaches 2.5 and fails, one 2.6 away reaches 3.1 and passes.
      return h >= floor && h <= rangeHeight && r + flat >= rangeInnerRadius;
    }
    case DamageRange::no:
      break;
  }
  return true;
}

void EffectsBase::TakeEffects(engine::Collider& other) {
  isHit = true;
  executedList.emplace_back(&other);
  UnitBace* unit = UnitOf(other);
  if (!unit && HasTag(other, kPropTag)) {
    if (onceExecutedList.Holds(&other) || !StrikesProps(damageType)) return;
    onceExecutedList.emplace_back(&other);
    StrikeProp(other, 1, trs);
  } else if (unit) {
    if (!buffAdd.empty()) ApplyBuff(*unit);
    const float amount = upDataDamege ? upDataDamege(owner.Get(), unit) : attack;
    // attack decides whether damage falls at all; upDataDamege only replaces the amount. An area
    // with attack 0 can still buff.
    if (attack > 0.0f) {
      unit->TakeDamage(amount, owner.Get(), damageType, {DamageVia::effect, amount});
    }
    if (StrikesProps(damageType) && skillPara && !skillPara->damageEffects.Empty()) {
      skillPara->damageEffects.Raise(unit, trs);
    }
  }
  if (!h_Template.empty()) {
    const glm::vec3 at = engine::Physics::ClosestPoint(other, trs->Position());
    if (engine::Transform* hit = TakeFromPool(h_Template, at, trs->Rotation())) {
      hit->LookAt(other.Trans().Position());
    }
  }
}

void EffectsBase::ApplyBuff(UnitBace& unit) {
  if (BuffBase* buff = unit.CheckBuffToAdd(buffAdd)) {
    buff->Init(buffType, &unit, owner.Get(), buffTime, BuffState::start, -1, 1, kBuffTick,
               buffValue, nullptr, nullptr, nullptr);
  }
}

void EffectsBase::DisAble() {
  isAble = false;
  if (isHit) return;
  UnitBace* caster = owner.Get();
  if (caster && (damageType == DamageType::attack || damageType == DamageType::magicArrow)) {
    caster->attackAfterShockEffects.Raise(trs);
  }
  // Unlike on a hit, the hook fires here for every damage type, with the fixed target or none.
  if (skillPara && !skillPara->damageEffects.Empty()) {
    skillPara->damageEffects.Raise(target.Get(), trs);
  }
}

void EffectsBase::ClearSettings() {
  owner = nullptr;
  target = nullptr;
  skillPara.reset();
  // Init keeps the old attack and buff when given none, so leftovers would carry into the next
  // cast.
  attack = 0.0f;
  damageType = DamageType::no;
  buffAdd.clear();
  buffTime = buffValue = 0.0f;
  buffType = BuffType::minus;
  range = DamageRange::no;
  rangeInnerRadius = rangeHeight = 0.0f;
  loopTime = waitTime = 0.0f;
  h_Template.clear();
  o_Template.clear();
  clip.clear();
  upDataDamege = nullptr;
  isHit = isAble = false;
  executedList.clear();
  onceExecutedList.clear();
}

void EffectsBase::ReSet() {
  ClearSettings();
}

void EffectsBase::Park() {
  ParkInPool(*trs);
}

void EffectsBase::DestroyByPool() {
  // The end effect reads o_Template, so it is placed before the settings are cleared.
  if (engine::Transform* end = TakeFromPool(o_Template, trs->Position(), trs->Rotation())) {
    if (auto* eff = end->Object().GetComponent<EffectsBase>(); eff && !IsNoColor(color)) {
      eff->SetColor(color);
    }
  }
  // Without this a pending refresh or end could fire on the parked copy.
  CancelInvoke();
  ClearSettings();
  Park();
}

}  // namespace game
