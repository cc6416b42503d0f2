/*
 * Counts off the archer's passive, primes it through a cast and then repeats one attack or skill.
 * BuffLoop adds up time and casts the passive, whose hit event arrives at BuffRun; that subscribes
 * OnSkill to the bearer's two hit events. OnSkill spends the primed state, copies the cast and
 * starts DoubleSkill, which calls the same operation again after a wait. buffState decides which
 * way BuffRun goes, and the bearer's doubleSkillOnly keeps a doubling from setting off another.
 */
#include "kits/goblin_archer_passive.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "kits/goblin_archer.h"
#include "kits/kit_support.h"
#include "platform/data/field_reader.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/player_side.h"
#include "units/unit_bace.h"

namespace game {
namespace {
constexpr int kPrimedGlow = 20;               // particles while primed
constexpr float kAttackDoubleCoolCut = 8.0f;  // seconds off the passive for a doubled attack
constexpr float kDefaultDoubleWait = 0.3f;
}  // namespace

void BuffGoblinArcherPassive::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  if (fields.Has("startPar")) fields.ReadRef("startPar", startPar);
}

void BuffGoblinArcherPassive::BuffAdd() {
  if (!particle) particle = Object().GetComponentInChildren<engine::ParticleEmitter>(true);
  SetMaxParticles(0);
  thisTimeCount = 0.0f;
}

// A unit whose AI has a `my` may cast only as the player's current hero, and only while
// isPlayerMove is above zero; with no PlayerSide the answer is no.
bool BuffGoblinArcherPassive::CastAllowed(const UnitBace& bearer) const {
  const UnitAi* brain = bearer.ai.Base();
  if (!brain || !brain->my) return true;  // nobody else drives the unit
  const PlayerSide* players = PlayerSide::Current();
  return players && players->Hero() == &bearer && players->isPlayerMove > 0.0f;
}

void BuffGoblinArcherPassive::BuffLoop() {
  thisTimeCount += loopTime;
  UnitBace* bearer = my.Get();
  if (!bearer || !skill) return;
  // The count goes on growing while another condition fails, so an overdue cast goes out on the
  // first loop in which all of them hold.
  if (thisTimeCount < skill->nowCoolTime || buffState != BuffState::wait || bearer->isSkilling ||
      !CastAllowed(*bearer)) {
    return;
  }
  thisTimeCount = 0.0f;
  bearer->Spelld(bearer->skills.passive, false, -1, true);
}

void BuffGoblinArcherPassive::BuffRun(UnitBace* /*target*/) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  if (buffState == BuffState::wait) {
    const GameManager* gm = GameManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (gm && audio) audio->PlayEFAudio(gm->GameConf.sounds.ButtonClick);
    buffState = BuffState::start;
    SetMaxParticles(kPrimedGlow);
    // The cooldown restarts at priming, not at spending, so it is already set when OnSkill takes
    // its cut for a doubled attack.
    if (skill) skill->nowCoolTime = skill->coolTime;
    bearer->useSkillEffects.Subscribe<&BuffGoblinArcherPassive::OnSkill>(this);
    bearer->useAttackEffects.Subscribe<&BuffGoblinArcherPassive::OnSkill>(this);
    return;
  }
  Unsubscribe();
  buffState = BuffState::wait;
  SetMaxParticles(0);
}

void BuffGoblinArcherPassive::OnSkill(UnitBace* target, Skill& used, SkillPara& skillPara) {
  UnitBace* bearer = my.Get();
  // Leaving before BuffRun keeps the buff primed, so a later hit event can still use it.
  if (!bearer || bearer->doubleSkillOnly) return;
  bearer->doubleSkillOnly = true;
  if (used.skillAni == SkillAni::attack && skill) {
    bearer->SkillColdDownOne(*skill, kAttackDoubleCoolCut);
  }
  // OnSkill is subscribed only while primed, so this call takes the spending branch and the next
  // hit event is not doubled as well.
  BuffRun(nullptr);
  SkillPara copy;
  // The routine outlives this event, so it gets its own copy; isDouble is set on that copy alone.
  copy.CopyData(skillPara);
  copy.isDouble = true;
  // The muzzle node is held by handle: it is only read again after the wait.
  engine::ObjectHandle muzzle =
      skillPara.bulletPos ? skillPara.bulletPos->Object().Handle() : engine::ObjectHandle{};
  copy.bulletPos = nullptr;
  StartRoutine(
      DoubleSkill(engine::Ref<UnitBace>(target), RecordOf(*bearer, used), std::move(copy), muzzle));
}

engine::Routine BuffGoblinArcherPassive::DoubleSkill(engine::Ref<UnitBace> target, SkillRef used,
                                                     SkillPara copy, engine::ObjectHandle muzzle) {
  co_await engine::NextFrame{};
  UnitBace* bearer = my.Get();
  if (bearer) bearer->doubleSkillOnly = false;
  const GameManager* gm = GameManager::Instance();
  co_await engine::WaitSeconds{gm ? gm->DoubleSkillWaitTime : kDefaultDoubleWait};
  // The bearer is looked up again because it may have gone during the wait. An empty `used`, which
  // RecordOf gives for a record the unit does not hold, also ends here without a shot.
  bearer = my.Get();
  if (!bearer || !used || !used->skill) co_return;
  engine::GameObject* node = muzzle.Get();
  copy.bulletPos = node ? &node->Trans() : nullptr;
  used->skill(bearer, target.Get(), *used, copy);
}

void BuffGoblinArcherPassive::SetMaxParticles(int max) {
  if (engine::ParticleEmitter* glow = particle.Get()) glow->maxParticles = max;
  Object().SetActive(false);
  Object().SetActive(true);
  if (engine::GameObject* extra = startPar.Get()) extra->SetActive(max != 0);
}

void BuffGoblinArcherPassive::Unsubscribe() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useSkillEffects.Unsubscribe<&BuffGoblinArcherPassive::OnSkill>(this);
    bearer->useAttackEffects.Unsubscribe<&BuffGoblinArcherPassive::OnSkill>(this);
  }
}

// A buff removed while primed would otherwise leave its handlers on the bearer.
void BuffGoblinArcherPassive::BuffRemove() {
  Unsubscribe();
}

}  // namespace game
