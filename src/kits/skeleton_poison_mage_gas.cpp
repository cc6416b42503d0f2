/*
 * Chooses who receives the poison gas, then runs the gas on its carrier. The passive buff's
 * BuffLoop scans both sides for the weakest unit in reach and calls PlantPoisonGas, which adds a
 * stack or takes over gas of another side. From then on the gas buff works by itself: BuffLoop
 * hurts or heals the carrier, and OnTriggerEnter passes stacks on through the same PlantPoisonGas.
 * Whether gas helps or harms depends on the side of its owner, who need not be the carrier.
 */
#include "kits/skeleton_poison_mage_gas.h"

#include <glm/glm.hpp>

#include "core/game_manager.h"
#include "delivery/delivery_rules.h"
#include "kits/kit_support.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kFriendsRadius = 6.0f;  // the player's side
constexpr float kEnemyRadius = 2.0f;    // the hostile side
constexpr float kGasLifetime = 10.0f;   // after the latest stack
// A full load ticks for 5 and adds 5 * 30 = 150 to the mage's explosion.
constexpr int kGasStacksMax = 5;
constexpr float kGasTick = 2.0f;
constexpr float kContactWindow = 2.0f;
constexpr int kGasLayer = 2;

// The gas on `unit`, or nullptr.
BuffBase* GasOn(const UnitBace& unit) {
  const GameConf* conf = Conf();
  return conf ? unit.CheckBuffToGet(conf->buff.SkeletonPoisonMagePassivePoison) : nullptr;
}

int StacksOn(const UnitBace& unit) {
  const BuffBase* gas = GasOn(unit);
  return gas ? gas->buffLv : 0;
}

// Units belong together when they name the same friends list; two units without any list also
// match.
bool SameSide(const UnitBace& a, const UnitBace& b) {
  return a.friendsGroup == b.friendsGroup;
}

// The weaker of the current choice and `candidate`: fewer hit points; on a tie the candidate,
// unless it carries more gas stacks.
void Consider(UnitBace*& choice, int& best, UnitBace& candidate) {
  const int hp = candidate.Hp();
  // `best` must hold the hit points of `choice`. At equal hit points with 2 stacks on the choice,
  // a candidate with 2 replaces it and one with 3 does not, so among equals the later one scanned
  // wins.
  if (hp < best || (hp == best && StacksOn(candidate) <= StacksOn(*choice))) {
    choice = &candidate;
    best = hp;
  }
}

void ScanList(const UnitList& list, float radius, UnitBace& mage, UnitBace*& choice, int& best) {
  const glm::vec3 at = mage.Trans().Position();
  for (const auto& ref : list) {
    UnitBace* u = ref.Get();
    // The mage is skipped because the scan starts with it as the choice. Entries whose unit is
    // gone are skipped as well.
    if (!u || u == &mage) continue;
    if (glm::distance(u->Trans().Position(), at) <= radius) Consider(choice, best, *u);
  }
}

}  // namespace

void PlantPoisonGas(UnitBace& target, UnitBace& owner, BuffType type) {
  const GameConf* conf = Conf();
  if (!conf) return;
  const BuffBase* before = GasOn(target);
  const UnitBace* beforeOwner = before ? before->owner.Get() : nullptr;
  // Decided before Init is given the new owner, since afterwards the earlier planter could no
  // longer be told. Gas whose planter is gone does not count as foreign, so its stacks carry on
  // under the new owner.
  const bool foreign = before && beforeOwner && !SameSide(*beforeOwner, owner);
  BuffBase* gas = target.CheckBuffToAdd(conf->buff.SkeletonPoisonMagePassivePoison);
  if (!gas) return;
  gas->Init(type, &target, &owner, kGasLifetime, BuffState::start, -1, kGasStacksMax, kGasTick,
            0.0f, nullptr, nullptr, nullptr);
  if (foreign) gas->buffLv = 1;  // the new owner's gas starts over
}

void BuffSkeletonPoisonMagePassive::BuffLoop() {
  BuffBase::BuffLoop();
  UnitBace* mage = my.Get();
  const GameManager* gm = GameManager::Instance();
  if (!mage || !gm) return;
  // The choice carries over from one scan to the next. With the mage at 80 hit points, a friend at
  // 60 five units away and an enemy at 10 three units away, the friend is chosen, because the
  // enemy is beyond its radius of 2.
  UnitBace* choice = mage;
  int best = mage->Hp();
  ScanList(gm->friendsBaceList, kFriendsRadius, *mage, choice, best);
  ScanList(gm->enemyBaceList, kEnemyRadius, *mage, choice, best);
  PlantPoisonGas(*choice, *mage, SameSide(*choice, *mage) ? BuffType::plus : BuffType::minus);
}

const engine::OperationTable& BuffSkeletonPoisonMagePassivePoison::ClassOperations() {
  // Invoke and InvokeRepeating find these methods by name, so the strings here must match those
  // used in the calls below.
  static const engine::OperationTable table(
      &BuffBase::ClassOperations(),
      {engine::Operation::Of<&BuffSkeletonPoisonMagePassivePoison::DestroyBuff>("DestroyBuff"),
       engine::Operation::Of<&BuffSkeletonPoisonMagePassivePoison::RefreshCollider>(
           "RefreshCollider")});
  return table;
}

void BuffSkeletonPoisonMagePassivePoison::BuffFirstAdd() {
  BuffBase::BuffFirstAdd();
  if (UnitBace* carrier = my.Get()) {
    carrier->useSkillEffects.Subscribe<&BuffSkeletonPoisonMagePassivePoison::SkillUse>(this);
  }
  // The buff object comes from a pool, so contacts from an earlier use must not block new ones.
  executedList.clear();
  InvokeRepeating("RefreshCollider", kContactWindow, kContactWindow);
  Object().SetLayer(kGasLayer);
}

void BuffSkeletonPoisonMagePassivePoison::BuffLoop() {
  BuffBase::BuffLoop();
  UnitBace* carrier = my.Get();
  UnitBace* from = owner.Get();
  if (!carrier || !from) return;
  damage = static_cast<float>(buffLv);
  // Healing goes through TakeDamage too, told apart only by the damage type. The side is compared
  // afresh on each tick, and the plus or minus label plays no part. Without an owner the tick does
  // nothing.
  carrier->TakeDamage(damage, from,
                      SameSide(*from, *carrier) ? DamageType::heal : DamageType::poison);
}

void BuffSkeletonPoisonMagePassivePoison::SkillUse(UnitBace* /*target*/, Skill& /*skill*/,
                                                   SkillPara& /*skillPara*/) {
  const UnitBace* carrier = my.Get();
  const UnitBace* from = owner.Get();
  // Deferred because removal unsubscribes this very hook from useSkillEffects, which is being run
  // at this moment.
  if (carrier && from && !SameSide(*from, *carrier)) Invoke("DestroyBuff", 0.0f);
}

void BuffSkeletonPoisonMagePassivePoison::DestroyBuff() {
  UnitBace* carrier = my.Get();
  if (!carrier) return;
  if (BuffBase* gas = carrier->CheckBuffToGet(Object().Name())) gas->DestroyByPool();
}

void BuffSkeletonPoisonMagePassivePoison::AddBuff(UnitBace* target, BuffType tempBuffType) {
  UnitBace* from = owner.Get();
  if (target && from) PlantPoisonGas(*target, *from, tempBuffType);
}

// The windows follow the gas's own clock, not each contact: a unit touched at 1.9 s can catch
// another stack at 2.1 s.
void BuffSkeletonPoisonMagePassivePoison::RefreshCollider() {
  executedList.clear();
}

void BuffSkeletonPoisonMagePassivePoison::OnTriggerEnter(engine::Collider& other) {
  UnitBace* from = owner.Get();
  const UnitBace* carrier = my.Get();
  GameManager* gm = GameManager::Instance();
  if (buffLv == 0 || !from || !carrier || !gm) return;
  if (executedList.Holds(&other)) return;
  // Friend and foe are judged from the owner's lists, so gas on an enemy still heals the owner's
  // side when it spreads.
  const bool friendly = from->friendsGroup && (gm->*(from->friendsGroup)).Holds(&other);
  const bool hostile = from->enemyGroup && (gm->*(from->enemyGroup)).Holds(&other);
  if ((!friendly && !hostile) || &other == carrier->col.Get()) return;
  UnitBace* unit = UnitOf(other);
  if (!unit || unit == carrier) return;
  // The list belongs to this carrier's gas alone, so two carriers can each give the same unit a
  // stack within one window.
  executedList.emplace_back(&other);
  AddBuff(unit, friendly ? BuffType::plus : BuffType::minus);
}

void BuffSkeletonPoisonMagePassivePoison::BuffRemove() {
  BuffBase::BuffRemove();
  if (UnitBace* carrier = my.Get()) {
    carrier->useSkillEffects.Unsubscribe<&BuffSkeletonPoisonMagePassivePoison::SkillUse>(this);
  }
  // Stops the repeating RefreshCollider and a pending DestroyBuff, which could otherwise fire
  // after the object has gone back to the pool.
  CancelInvoke();
}

}  // namespace game
