/*
 * Fills a gauge from the bearer's attack and skill events and, when a skill is used at full gauge,
 * starts a routine that casts it once more. The bearer's doubleSkillOnly flag is held from that
 * cast into the next frame to keep a second doubling out. Scene objects needed after the wait are
 * held by handle or reference and looked up again.
 */
#include "runes/buff_rune_double_magic.h"

#include <cmath>

#include "kits/kit_support.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"

namespace game {
namespace {
// Seconds to wait when there is no GameManager to ask.
constexpr float kDefaultDoubleWait = 0.3f;
}  // namespace

void BuffRuneDoubleMagic::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  for (auto [name, handle] : {std::pair{"circleTrs", &circleTrs}, std::pair{"circle", &circle},
                              std::pair{"circle1", &circle1}, std::pair{"circle2", &circle2},
                              std::pair{"circle3", &circle3}}) {
    // Each node is optional; an absent field leaves its handle as it was.
    if (fields.Has(name)) fields.ReadRef(name, *handle);
  }
}

void BuffRuneDoubleMagic::BuffFirstAdd() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useSkillEffects.Subscribe<&BuffRuneDoubleMagic::OnSkill>(this);
    bearer->useAttackEffects.Subscribe<&BuffRuneDoubleMagic::Plus>(this);
  }
  ResetGauge();
}

void BuffRuneDoubleMagic::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useSkillEffects.Unsubscribe<&BuffRuneDoubleMagic::OnSkill>(this);
    bearer->useAttackEffects.Unsubscribe<&BuffRuneDoubleMagic::Plus>(this);
  }
  ResetGauge();
}

void BuffRuneDoubleMagic::ResetGauge() {
  chargeTimes = 0;
  for (const engine::ObjectHandle* pip : {&circle, &circle1, &circle2, &circle3}) {
    if (engine::GameObject* o = pip->Get()) o->SetActive(false);
  }
}

void BuffRuneDoubleMagic::ChargeOnce() {
  if (chargeTimes >= kFull) return;
  ++chargeTimes;
  // Shows the first hidden pip. Handles that resolve to nothing are skipped, so the count is right
  // even without the visuals.
  for (const engine::ObjectHandle* pip : {&circle, &circle1, &circle2, &circle3}) {
    engine::GameObject* o = pip->Get();
    if (o && !o->ActiveSelf()) {
      o->SetActive(true);
      return;
    }
  }
}

void BuffRuneDoubleMagic::Charge() {
  // The fraction is dropped: a value of 2.7 charges twice and 0.9 not at all. Charges beyond kFull
  // are ignored by ChargeOnce.
  for (int i = static_cast<int>(std::trunc(value)); i > 0; --i) ChargeOnce();
}

void BuffRuneDoubleMagic::Plus(UnitBace* /*target*/, Skill& /*skill*/, SkillPara& /*para*/) {
  Charge();
}

void BuffRuneDoubleMagic::OnSkill(UnitBace* target, Skill& skill, SkillPara& skillPara) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // The cast that fills the gauge is not itself doubled. With a value of 1, four casts fill it and
  // the fifth is repeated.
  if (chargeTimes < kFull) {
    Charge();
    return;
  }
  if (bearer->doubleSkillOnly) return;  // another doubling is under way; the gauge stays full
  bearer->doubleSkillOnly = true;
  SkillPara copy = skillPara;
  copy.isDouble = true;
  // The muzzle is held by handle: it is read again only after the wait.
  engine::ObjectHandle muzzle =
      skillPara.bulletPos ? skillPara.bulletPos->Object().Handle() : engine::ObjectHandle{};
  // A raw transform pointer could dangle by the time the routine casts, so it is set again from
  // the handle.
  copy.bulletPos = nullptr;
  StartRoutine(DoubleSkill(engine::Ref<UnitBace>(target), RecordOrCopyOf(*bearer, skill),
                           std::move(copy), muzzle));
  ResetGauge();
}

engine::Routine BuffRuneDoubleMagic::DoubleSkill(engine::Ref<UnitBace> target, SkillRef skill,
                                                 SkillPara copy, engine::ObjectHandle muzzle) {
  // Keeps the flag up for the rest of this frame, so other effects that check it do not double the
  // same cast.
  co_await engine::NextFrame{};
  if (UnitBace* bearer = my.Get()) bearer->doubleSkillOnly = false;
  const GameManager* gm = GameManager::Instance();
  co_await engine::WaitSeconds{gm ? gm->DoubleSkillWaitTime : kDefaultDoubleWait};
  UnitBace* bearer = my.Get();
  // The bearer may have gone during the wait, or the skill record may no longer hold a function.
  if (!bearer || !skill || !skill->skill) co_return;
  engine::GameObject* node = muzzle.Get();
  copy.bulletPos = node ? &node->Trans() : nullptr;
  skill->skill(bearer, target.Get(), *skill, copy);
}

}  // namespace game
