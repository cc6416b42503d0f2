/*
 * Runs the claw charge as a small state machine: idle, charged and waiting for an attack, then
 * active until its time is up. BuffLoop moves the timers and calls BuffAddStart or BuffAddWait,
 * which change level, glows and the attack subscription together; a blink enters through BuffRun.
 * While subscribed, OnAttack throws the fan and marks the charge as used, which lets the timers
 * run again. The waves of one fan share a struck list, reused once no wave holds it.
 */
#include "kits/ghost_acid_claw_passive.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "kits/ghost_acid_claw_wave.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr int kMaxLevel = 2;
constexpr float kFanStep = 15.0f;       // degrees between neighbouring waves of a fan
constexpr float kFanRangeShort = 3.0f;  // fan waves end this far short of the attack's range
constexpr float kFanAttenuation = 0.3f;

// A glow whose node cannot be found is skipped, so the charge works without it.
void Show(const engine::ObjectHandle& point, bool on) {
  if (engine::GameObject* object = point.Get()) object->SetActive(on);
}

}  // namespace

void BuffGhostAcidClawPassive::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  fields.ReadRef("point1", point1);
  fields.ReadRef("point2", point2);
  fields.ReadRef("point3", point3);
}

void BuffGhostAcidClawPassive::SetParticles() {
  for (const engine::ObjectHandle* point : {&point1, &point2, &point3}) Show(*point, isRun);
}

void BuffGhostAcidClawPassive::BuffAdd() {
  runTime = 0.0f;
  upTime = 0.0f;
  attacked = false;
  isRun = false;
  SetParticles();
}

void BuffGhostAcidClawPassive::BuffAddStart() {
  if (const GameManager* gm = GameManager::Instance()) {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->PlayEFAudio(gm->GameConf.sounds.ButtonClick);
    }
  }
  // Already charged means already subscribed. Returning before the Subscribe below keeps one
  // subscription per charge; a second could throw the fan twice per attack.
  if (isRun) {
    if (buffLv < kMaxLevel) ++buffLv;
    Show(point3, false);  // restarts the third glow: the charge grew
    Show(point3, true);
    return;
  }
  isRun = true;
  SetParticles();
  if (UnitBace* bearer = my.Get()) {
    bearer->useAttackEffects.Subscribe<&BuffGhostAcidClawPassive::OnAttack>(this);
  }
}

void BuffGhostAcidClawPassive::BuffAddWait() {
  // Dropping from level 2 to 1 keeps the claws charged and the handler subscribed; only a level-1
  // charge ends below.
  if (buffLv >= kMaxLevel) {
    --buffLv;
    return;
  }
  if (UnitBace* bearer = my.Get()) {
    bearer->useAttackEffects.Unsubscribe<&BuffGhostAcidClawPassive::OnAttack>(this);
  }
  attacked = false;
  isRun = false;
  SetParticles();
}

void BuffGhostAcidClawPassive::BuffRun(UnitBace* /*target*/) {
  // Set in full each time, so a repeated blink renews the boost and never adds to it.
  upTime = buffTime;
  BuffAddStart();
}

void BuffGhostAcidClawPassive::BuffLoop() {
  if (isRun && !attacked) return;  // a fresh charge waits for its first attack
  runTime += loopTime;
  const float coolTime = skill ? skill->coolTime : 0.0f;
  // While charged, a finished cooldown counts only under a boost, and then raises the level.
  // Example: a blink at runTime 9 charges the claws at once; after an attack the next tick reaches
  // 10 and lifts the charge to level 2.
  if (runTime >= coolTime && (!isRun || upTime > 0.0f)) {
    runTime = 0.0f;
    BuffAddStart();
  } else if (runTime >= buffTime && isRun && upTime <= 0.0f) {
    runTime = 0.0f;
    BuffAddWait();
  }
  // Runs after the branches above, which leave a boosted charge alone. If runTime reaches 5 on the
  // boost's last second, only this step lowers the charge, so one tick never takes two levels.
  if (upTime > 0.0f) {
    upTime -= loopTime;
    if (upTime <= 0.0f) {
      upTime = 0.0f;
      BuffAddWait();
    }
  }
}

// Fans in flight at once and units one fan strikes, before the lists grow.
constexpr size_t kFansInFlight = 4, kStruckPerFan = 16;

BuffGhostAcidClawPassive::BuffGhostAcidClawPassive() {
  fanLists_.reserve(kFansInFlight);
  for (size_t i = 0; i < kFansInFlight; ++i) {
    fanLists_.emplace_back(std::make_shared<UnitList>())->reserve(kStruckPerFan);
  }
}

GroupDamageList BuffGhostAcidClawPassive::FreshFanList() {
  for (GroupDamageList& list : fanLists_) {
    // A count of one means only fanLists_ holds the list. The returned copy raises the count,
    // which marks the list as taken while a wave keeps it. If all are taken, the pool grows and
    // stays larger.
    if (list.use_count() == 1) {
      list->clear();
      return list;
    }
  }
  GroupDamageList& fresh = fanLists_.emplace_back(std::make_shared<UnitList>());
  fresh->reserve(kStruckPerFan);
  return fresh;
}

void BuffGhostAcidClawPassive::OnAttack(UnitBace* /*target*/, Skill& skill, SkillPara& skillPara) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  attacked = true;
  const glm::vec3 euler = bearer->Trans().LocalEulerAngles();
  ClawWave wave;
  wave.attack = static_cast<float>(bearer->attack);
  wave.destroyDis = skill.spellDistance - kFanRangeShort;
  wave.damageAttenuation = kFanAttenuation;
  // One list for the whole fan: a unit already struck by one of its waves takes 0.3 of the damage
  // from the next.
  wave.group = FreshFanList();
  // The first `buffLv` waves open to the left, the rest to the right.
  for (int i = 0; i < 2 * buffLv; ++i) {
    // Level 1 gives -15 and +15 degrees; level 2 gives -15, -30, +15 and +30. The facing itself is
    // left to the plain attack wave.
    const float step = i < buffLv ? -kFanStep * static_cast<float>(i + 1)
                                  : kFanStep * static_cast<float>(i - buffLv + 1);
    const glm::quat rotation = engine::Transform::FromEuler({euler.x, euler.y + step, euler.z});
    ThrowClawWave(*bearer, rotation, skillPara, wave);
  }
}

void BuffGhostAcidClawPassive::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    // The buff object goes back to a pool, so a handler left on the bearer would keep calling it.
    bearer->useAttackEffects.Unsubscribe<&BuffGhostAcidClawPassive::OnAttack>(this);
  }
  runTime = 0.0f;
  upTime = 0.0f;
  attacked = false;
  isRun = false;
  SetParticles();
}

}  // namespace game
