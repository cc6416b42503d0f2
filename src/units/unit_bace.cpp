/*
 * Sets a unit up for each pooled life, keeps it running and parks it again. Init resets the state,
 * scales the statistics from the level and starts repeating calls, which are named by text and so
 * need their entries in ClassOperations. SetGroup then registers the unit with the game manager
 * under its volume, and the same key serves to remove it. DestroyByPool unbinds skills and buffs
 * before the pool gets the node back. Speeds, health and side have setters that also update the
 * agent, the animator, hooks or registries.
 */
#include "units/unit_bace.h"

#include <algorithm>

#include "core/lobby_state.h"
#include "core/pool_manager.h"
#include "core/quest_state.h"
#include "platform/anim/animator.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "units/player_side.h"

namespace game {
namespace {

constexpr int kUnitLayer = 8;
// Callbacks each hook of a unit holds without growing; objects (buffs, effects) its node carries.
constexpr size_t kHookRoom = 4;
constexpr size_t kCarriedRoom = 8;
constexpr float kSummonDecayPerTick = 0.03f;

// The first volume that is not the capsule: the unit's registry key.
engine::Collider* UnitVolume(const engine::GameObject& object) {
  for (const auto& component : object.Components()) {
    auto* c = dynamic_cast<engine::Collider*>(component.get());
    // A capsule is a Collider too and passes the first cast, so the second one has to rule it out.
    if (c && !dynamic_cast<engine::CapsuleCollider*>(c)) return c;
  }
  return nullptr;
}

}  // namespace

const engine::OperationTable& UnitBace::ClassOperations() {
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(),
      {engine::Operation::Of<&UnitBace::PropertyCheck>("PropertyCheck"),
       engine::Operation::Of<&UnitBace::RestoreLoop>("RestoreLoop"),
       engine::Operation::Of<&UnitBace::SkillTimer>("SkillTimer"),
       engine::Operation::Of<&UnitBace::ResetMaterialColor>("ResetMaterialColor"),
       engine::Operation::Of<&UnitBace::DestroyByPool>("DestroyByPool"),
       engine::Operation::Of<&UnitBace::Prepare>("Prepare"),
       engine::Operation::Of<&UnitBace::Spell>("Spell"),
       engine::Operation::Of<&UnitBace::Touch>("Touch"),
       engine::Operation::Of<&UnitBace::Die>("Die"),
       engine::Operation::Of<&UnitBace::LookAtRotate>("LookAtRotate")});
  return table;
}

// Resolves a side's member pointer against the present manager; nullptr when the unit has joined
// no side yet or there is no manager.
ColliderList* UnitBace::Registry(ColliderList GameManager::*member) const {
  GameManager* gm = GameManager::Instance();
  return gm && member ? &(gm->*member) : nullptr;
}

void UnitBace::InitBefor() {
  obj = &Object();
}

// Init calls this while trs is still null, so it runs for the first life and the references then
// serve the later ones.
void UnitBace::TakeReferences() {
  trs = &Trans();
  obj = &Object();
  col = UnitVolume(*obj);
  capsuleCol = obj->GetComponent<engine::CapsuleCollider>();
  if (capsuleCol) capsuleCol->isTrigger = true;
  nav = obj->GetComponent<engine::NavMeshAgent>();
  if (nav && GameManager::Instance()) nav->SetAreaMask(GameManager::Instance()->GetAreaMaskIndex());
  anim = obj->GetComponent<engine::Animator>();
  if (anim && anim->Controller()) aniOverr = &anim->Clips();
  if (weaponAudio.empty() && GameManager::Instance()) {
    weaponAudio = GameManager::Instance()->GameConf.sounds.DamageHit;
  }
  obj->SetLayer(kUnitLayer);
  obj->SetTag("unit");
  AttachParts();
}

// Looks for each part before making it, so Prepare and a later TakeReferences can both call this
// without adding a second AI, mover or body.
void UnitBace::AttachParts() {
  engine::GameObject& object = Object();
  const UnitPartMakers& makers = PartMakers();
  UnitAi* brain = object.GetComponent<UnitAi>();
  if (!brain && makers.ai) brain = &makers.ai(object);
  ai.SetBase(brain);
  UnitMover* mover = object.GetComponent<UnitMover>();
  if (!mover && makers.mover) mover = &makers.mover(object);
  skillMov.SetBase(mover);
  rig = object.GetComponent<engine::Rigidbody>();
  if (!rig) rig = &object.AddComponent<engine::Rigidbody>();
  rig->isKinematic = true;
  rig->useGravity = false;
}

void UnitBace::Prepare() {
  AttachParts();
  if (skillMov) skillMov.Base()->PrepareDash();
  // The skill records, so that the first set-up in play renews them in place.
  InitSkill(skills);
  // RenewSkill hands this storage on to the renewed record as long as nothing else holds it, so
  // the room made here lasts into play.
  for (const SkillRef& s : {skills.passive, skills.attack, skills.skill, skills.ultimate}) {
    if (s) s->effList.reserve(kCarriedRoom);
  }
}

// A hook added to the class must be cleared here as well, or callbacks from an earlier life would
// fire in the next one.
void UnitBace::ClearHooks() {
  hpChangedEffects.Clear();
  targetChangeEffects.Clear();
  beDamageEffects.Clear();
  beAttackEffects.Clear();
  beSkillEffects.Clear();
  damageEffects.Clear();
  attackEffects.Clear();
  attackAfterShockEffects.Clear();
  skillEffects.Clear();
  attackOnceEffects.Clear();
  skillOnceEffects.Clear();
  deathEffects.Clear();
  killEffects.Clear();
  lifeDeathEffects.Clear();
  lifeDieEffects.Clear();
  dieEffects.Clear();
  friendsDieEffects.Clear();
  enemyDieEffects.Clear();
  inFightEffects.Clear();
  outFightEffects.Clear();
  useAttackEffects.Clear();
  useSkillEffects.Clear();
}

// Computes from the template values each time, so repeated set-ups do not add up. With the default
// template, level 3 gives hpMax 200 + 3 x 60 = 380 and attack 30 + 3 x 9 = 57. A level of 1500
// scales as 1000 and a negative one as 0, while the lv field itself stays as set.
void UnitBace::ScaleByLevel() {
  const int lv = std::clamp(this->lv, 0, kMaxLevel);
  hpMax = hpIn + lv * hpLv;
  mpMax = mpIn + lv * mpLv;
  attack = attackIn + lv * attackLv;
  magic = magicIn + lv * magicLv;
  attackDistance = attackDistanceIn + attackDistanceLv * lv;
  armor = armorIn + lv * armorLv;
  restoreHp = restoreHpIn + lv * restoreHpLv;
  restoreMp = restoreMpIn + lv * restoreMpLv;
  critAttack = critAttackIn + critAttackLv * lv;
  // These three have no growth per level; copying them again drops whatever an earlier life
  // changed.
  bulletsLevel = bulletsLevelIn;
  rotateSpeed = rotateSpeedIn;
  critDamage = critDamageIn;
}

namespace {

// Numbers the lives of one world's units from 1, so that every world (a session and its replay
// played in one process) labels its units alike.
class UnitLives final : public engine::WorldSystem {
 public:
  explicit UnitLives(engine::World&) {}
  uint32_t Next() { return ++count_; }

 private:
  uint32_t count_ = 0;
};

}  // namespace

// The order matters. Hooks are emptied before SetHp, which raises one of them; scaling precedes
// SetHp and SetMp, which need the new maxima; and the skills are built before their bindings run.
void UnitBace::Init() {
  if (!trs) TakeReferences();
  isRotate = lifeDeathOnly = doubleSkillOnly = cantRun = inPool = false;
  // SetOwner(nullptr) below does not clear isSummoned_, so a former summon would keep that mark
  // without this line.
  isOwnerDead_ = isSummoned_ = false;
  lifeId = Object().GetWorld().Get<UnitLives>().Next();
  ClearHooks();

  if (const GameManager* gm = GameManager::Instance()) {
    SetMaterialColorDefult(gm->ColorDefult, gm->ColorRimSize);
  }
  isBoss = isGanger = false;
  SetOwner(nullptr);
  target_ = nullptr;

  ScaleByLevel();
  SetAttackSpeed(1.0f);
  SetSkillSpeed(1.0f);
  dodge = 0.0f;
  downHp = 0;
  SetMove(moveIn);
  SetMoveSpeed(1.0f);
  armorBreak = armorThorns = magicSuck = 0.0f;
  attackSuck = 0;
  coolDown = 0.0f;
  lastSkillTimer = 0.0f;  // a cast of an earlier life does not count in this one
  warningDefault = 10;
  itemTimes = 0;

  SetHp(hpMax);
  ReceivedHighestDamage = 0.0f;
  fightTimer = 0.0f;  // a new life starts out of combat
  warningDistance = warningDefault;
  SetMp(mpMax);
  attackMissDistance = attackDistance + attackMissDistanceIn;

  const PlayerSide* players = PlayerSide::Current();
  // The hero must already be known to the player manager when Init runs, or it misses these
  // bonuses. They come after the scaling has rewritten the values, so they do not pile up over
  // lives; a default move of 300 becomes 400.
  if (players && players->Hero() == this) {
    critAttack += 0.1f;
    dodge += 0.05f;
    SetMove(Move() + 100);
  }

  // Cancelling first keeps a repeated Init from leaving two timers running. The one-second period
  // must match the 1.0 that PropertyCheck takes off fightTimer per call.
  CancelInvoke("PropertyCheck");
  InvokeRepeating("PropertyCheck", 0.0f, 1.0f);
  CancelInvoke("RestoreLoop");
  InvokeRepeating("RestoreLoop", 3.0f, 3.0f);

  if (anim) {
    anim->SetBool("die", false);
    anim->Play("idle");
  }
  InitSkill(skills);

  const float loop = GameManager::Instance() ? GameManager::Instance()->invokeLoopTime : 0.1f;
  CancelInvoke("SkillTimer");
  InvokeRepeating("SkillTimer", loop, loop);

  // Binding comes last, so what a skill hangs on the hooks is not wiped by ClearHooks and it sees
  // the finished statistics. The braced list holds its own references, which keep each record
  // alive even if a binding replaces the slot.
  for (const SkillRef& s :
       {skills.attack, skills.skill, skills.ultimate, skills.passive, skills.item}) {
    if (s && s->inIt) s->inIt(this, *s);
  }
}

void UnitBace::InitSkill(SkillUnit& /*skillSet*/) {
  anim = Object().GetComponent<engine::Animator>();
  if (anim && anim->Controller()) aniOverr = &anim->Clips();
}

void UnitBace::UpdateAgentSpeed() {
  // Move is in hundredths: 300 at moveSpeed 1 gives an agent speed of 3, and at 0.5 it gives 1.5.
  if (nav) nav->SetSpeed(moveSpeed_ * static_cast<float>(move_) / 100.0f);
}

void UnitBace::SetMoveSpeed(float v) {
  moveSpeed_ = v;
  if (!anim) {
    UpdateAgentSpeed();
    return;
  }
  anim->SetFloat("moveSpeed", v);
  UpdateAgentSpeed();
  const bool moving = anim->GetBool("run") || anim->GetBool("walk") || anim->GetBool("dash");
  // SetMoveSpeedBool reads the "moveSpeed" float, so that had to be written first. The gait is
  // chosen anew only for a unit already moving, and not during a cast unless that cast is being
  // kept.
  if (moving && (!runningSkill || runningSkill->isKeeping)) SetMoveSpeedBool(true);
}

void UnitBace::SetAttackSpeed(float v) {
  attackSpeed_ = v;
  const Skill* a = skills.attack.get();
  // While a keep-type attack is held, the animator's rate is left alone and only the field takes
  // the new value.
  const bool held = a && a->spell == SpellType::keep && a->isKeeping;
  if (anim && !held) anim->SetFloat("attackSpeed", v);
}

void UnitBace::SetSkillSpeed(float v) {
  skillSpeed_ = v;
  if (!anim) return;
  const std::pair<const Skill*, const char*> slots[] = {{skills.skill.get(), "skillSpeed"},
                                                        {skills.ultimate.get(), "ultimateSpeed"},
                                                        {skills.item.get(), "itemSpeed"}};
  for (const auto& [s, param] : slots) {
    // Tested slot by slot: a held ultimate keeps its rate while skill and item take the new one.
    const bool held = s && s->spell == SpellType::keep && s->isKeeping;
    if (!held) anim->SetFloat(param, v);
  }
}

// Does not clamp, so callers must keep v in range. The hook is raised even when the value is
// unchanged, and after storing, so callbacks read the new health.
void UnitBace::SetHp(int v) {
  hp_ = v;
  hpChangedEffects.Raise();
}

void UnitBace::SetMp(int v) {
  // Only the upper end is limited; mana may go below 0, which RestoreLoop evens out.
  mp_ = std::min(v, mpMax);
}

void UnitBace::SetMove(int v) {
  move_ = v;
  UpdateAgentSpeed();
}

void UnitBace::SetOwner(UnitBace* u) {
  // Ownership is flattened: if A owns B and B is given as the owner of C, C belongs to A.
  if (u && u->Owner()) u = u->Owner();
  owner_ = u;
  if (u) isSummoned_ = true;
}

void UnitBace::SetTarget(UnitBace* u) {
  // Raised before the change, so a callback gets the new target as its argument while Target()
  // still returns the old one. Clearing the target or setting the same one again raises nothing.
  if (u && u != target_.Get()) targetChangeEffects.Raise(u);
  target_ = u;
}

void UnitBace::SetMoveSpeedBool(bool isTrue) {
  if (!anim) return;
  if (!isTrue) {
    anim->SetBool("run", false);
    anim->SetBool("dash", false);
    anim->SetBool("walk", false);
    return;
  }
  const float speed = anim->GetFloat("moveSpeed");
  // A speed of 0.5 walks, 0.65 up to and including 1.5 runs, and 2 dashes.
  const char* chosen = speed < 0.65f ? "walk" : speed > 1.5f ? "dash" : "run";
  if (!anim->GetBool(chosen)) {
    anim->SetBool(chosen, true);
    const bool castGoesOn =
        isSkilling && runningSkill && (runningSkill->isKeeping || runningSkill->canMoveDontBreak);
    // Playing only on a change of gait avoids restarting the clip on every call. A kept cast, or
    // one that movement does not break, keeps its own animation although the gait bool is set.
    if (!castGoesOn) anim->Play(chosen);
  }
  for (const char* gait : {"walk", "run", "dash"}) {
    if (gait != chosen && anim->GetBool(gait)) anim->SetBool(gait, false);
  }
}

void UnitBace::SetGroup(const ColliderList* group) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The side is recognised by the list's address, so callers must pass the manager's own list and
  // not a copy.
  if (group == &gm->friendsList) {
    friendsGroup = &GameManager::friendsList;
    enemyGroup = &GameManager::enemyList;
    friendsBullets = &GameManager::friendsBulletsList;
    enemyBullets = &GameManager::enemyBulletsList;
    // A marker still held from an earlier call is used again, so joining the friends twice does
    // not take a second one.
    if (!shadow) {
      if (engine::Transform* marker = PoolManager::Instance().GetObj(gm->GameConf.NpcShadow)) {
        if (!materObjList.empty() && materObjList.front()) {
          marker->Object().SetLayer(materObjList.front()->Layer());
        }
        marker->SetPosition(Trans().Position());
        marker->SetParent(&Trans(), true);
        shadow = marker->Object().Handle();
      }
    }
  } else if (group == &gm->enemyList) {
    friendsGroup = &GameManager::enemyList;
    enemyGroup = &GameManager::friendsList;
    friendsBullets = &GameManager::enemyBulletsList;
    enemyBullets = &GameManager::friendsBulletsList;
    if (engine::GameObject* marker = shadow.Get()) {
      marker->SetActive(false);
      PoolManager::Instance().PushObj(marker->Trans());
      shadow = {};
    }
  }
  if (group) {
    // The Holds tests make a repeated call harmless. A unit changing sides is entered in its new
    // registry before it leaves the old one.
    if (!(gm->*friendsGroup).Holds(col.Get())) gm->AddNpcList(gm->*friendsGroup, col.Get(), this);
    if ((gm->*enemyGroup).Holds(col.Get())) gm->RemoveNpcList(gm->*enemyGroup, col.Get(), this);
  } else if (ColliderList* own = Registry(friendsGroup)) {
    // friendsGroup stays set after leaving, which lets GameSet still tell which side a dying unit
    // fought on.
    gm->RemoveNpcList(*own, col.Get(), this);
  }
  PlayerSide* players = PlayerSide::Current();
  // The target is chosen after the registries are up to date; without a player manager it is
  // cleared.
  SetTarget(players ? players->SetTargetForUnit(this) : nullptr);
}

void UnitBace::PropertyCheck() {
  if (fightTimer > 0.0f) {
    fightTimer -= 1.0f;
    // A timer of 2.5 goes to 1.5, 0.5 and then below 0, so combat ends on the third call, or
    // earlier when the battle is over. Zeroing the timer makes outFightEffects fire once per
    // fight.
    if (fightTimer <= 0.0f || QuestState::OutOfBattle()) {
      fightTimer = 0.0f;
      warningDistance = warningDefault;
      outFightEffects.Raise(nullptr);
    }
  }
  CheckGrassStates();
}

void UnitBace::RestoreLoop() {
  // Reset before the return below, so this record covers at most one three-second tick even
  // outside battle.
  ReceivedHighestDamage = 0.0f;
  if (QuestState::OutOfBattle()) return;
  if (Hp() >= 1) {
    // Health comes back only out of combat, whereas mana below also returns during a fight.
    if (Hp() < hpMax && restoreHp >= 1 && fightTimer <= 0.0f) {
      TakeDamage(static_cast<float>(restoreHp), this, DamageType::heal);
    }
    if (Hp() >= 1 && Mp() < mpMax && restoreMp >= 1) {
      // Debt is forgiven first: from -20 with restoreMp 5 the unit goes to 5, not to -15.
      if (Mp() < 0) SetMp(0);
      SetMp(std::min(mpMax, Mp() + restoreMp));
    }
  }
  // The loss grows with each tick. For hpMax 250 the step is 7.5 cut to 7, so successive ticks
  // deal 7, 14 and 21; below 34 hpMax the step is 0 and nothing is lost.
  const int decay = static_cast<int>(static_cast<float>(hpMax) * kSummonDecayPerTick);
  if (isOwnerDead_) {
    downHp += decay;
  } else if (isSummoned_ && (!Owner() || Owner()->inPool)) {
    // Remembered for the rest of this life, so the decay goes on even if the parked owner is taken
    // from the pool again.
    isOwnerDead_ = true;
    downHp += decay;
  }
  if (Hp() >= 1 && downHp >= 1) TakeDamage(static_cast<float>(downHp), this, DamageType::self);
}

void UnitBace::DestroyByPool() {
  killer = nullptr;
  if (skillMov) skillMov.Base()->ExitMove();
  for (const SkillRef& s : {skills.attack, skills.skill, skills.ultimate, skills.passive}) {
    if (s && s->desIt) s->desIt(this, *s);
  }
  for (auto& [name, buff] : BuffDic) {
    if (buff) buff.Base()->ExitByPool();
  }
  BuffDic.clear();
  if (anim) {
    anim->SetBool("die", false);
    anim->Play("idle");
  }
  if (const GameManager* gm = GameManager::Instance())
    SetMaterialColorDefult(gm->ColorDefult, 1.0f);
  if (nav) {
    nav->SetAreaMask(-1);
    nav->SetEnabled(false);
  }
  // Deactivation leads to OnDisable, which clears the grass state.
  Object().SetActive(false);
  // Summons read this flag in RestoreLoop: a parked owner still exists as an object but counts as
  // gone.
  inPool = true;
  if (GameManager* gm = GameManager::Instance()) {
    gm->dieBaceList.Forget(this);
  }
  // Handing the node back comes last, because the pool may give it out again from here on.
  PoolManager::Instance().PushObj(Trans());
}

void UnitBace::GameSet() {
  if (InLobby()) return;
  QuestState* quest = QuestState::Current();
  if (!quest || quest->IsOver()) return;
  const PlayerSide* players = PlayerSide::Current();
  UnitBace* hero = players ? players->Hero() : nullptr;
  // A missing hero counts as a lost one, so the run ends in both cases.
  if (!hero || hero == this) {
    quest->GameOver(false);
    return;
  }
  const GameManager* gm = GameManager::Instance();
  // The dying unit must already be out of enemyList, or the last enemy would never find it empty.
  if (gm && friendsGroup == &GameManager::enemyList && gm->enemyList.empty() && quest->InBattle()) {
    quest->Next();
  }
}

void UnitBace::Awake() {
  // Room for what buffs, kits and runes hang on a unit in play: callbacks on its hooks and the
  // cast's parameters, buff objects under its node. Made once with the unit, so a pooled unit
  // that fights again allocates nothing for them.
  for (auto* hook : {&targetChangeEffects, &beDamageEffects, &beAttackEffects, &beSkillEffects,
                     &damageEffects, &attackEffects, &skillEffects, &deathEffects, &killEffects,
                     &lifeDeathEffects, &lifeDieEffects, &dieEffects, &friendsDieEffects,
                     &enemyDieEffects, &inFightEffects, &outFightEffects}) {
    hook->Reserve(kHookRoom);
  }
  // These hooks have other signatures, so they cannot share the pointer list of the loop above.
  hpChangedEffects.Reserve(kHookRoom);
  attackAfterShockEffects.Reserve(kHookRoom);
  attackOnceEffects.Reserve(kHookRoom);
  skillOnceEffects.Reserve(kHookRoom);
  useAttackEffects.Reserve(kHookRoom);
  useSkillEffects.Reserve(kHookRoom);
  castPara_.damageEffects.Reserve(kHookRoom);
  Trans().ReserveChildren(Trans().ChildCount() + kCarriedRoom);
  for (engine::Transform* part : Trans().Children()) part->ReserveChildren(part->ChildCount() + 4);
  grassList.reserve(4);  // overlapping tufts: entering them in a fight allocates nothing
  for (const engine::ObjectHandle& handle : materObjList) {
    engine::GameObject* part = handle.Get();
    // Dead handles and parts without a mesh renderer are skipped, so positions in materialList
    // need not match those in materObjList.
    if (!part) continue;
    if (auto* renderer = part->GetComponent<engine::MeshRenderer>()) {
      materialList.push_back(renderer->Material());
    }
  }
}

void UnitBace::OnDisable() {
  ClearGrass();
}

void UnitBace::OnDestroy() {
  GameManager* gm = GameManager::Instance();
  ColliderList* own = Registry(friendsGroup);
  if (gm && own && own->Holds(col.Raw())) gm->RemoveNpcList(*own, col.Raw(), this);
  if (swpanSkill) {
    // The summoning skill's record is shared and may outlive this unit, so its list must drop the
    // handle.
    std::erase_if(swpanSkill->effList, [&](const auto& h) { return h == Object().Handle(); });
  }
}

}  // namespace game
