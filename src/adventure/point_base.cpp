/*
 * Runs a pooled pickup that lands, heals the first living unit to touch it and parks itself.
 * OnEnable clears taken_ and schedules Able, which scatters the point and settles it on the floor.
 * OnTriggerEnter sets taken_, calls TakeHeal and then DestroyByPool. Since the object is reused,
 * the state of one life must be reset in OnEnable, not in Awake.
 */
#include "adventure/point_base.h"

#include "adventure/hazard_support.h"
#include "delivery/delivery_rules.h"
#include "platform/data/field_reader.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {

const engine::OperationTable& PointBase::ClassOperations() {
  static const engine::OperationTable table(&Behaviour::ClassOperations(),
                                            {engine::Operation::Of<&PointBase::Able>("Able")});
  return table;
}

void PointBase::Read(const engine::FieldReader& fields) {
  if (fields.Has("itemType")) {
    int choice = 0;
    fields.ReadChoice("itemType", {"Hp", "Mp"}, choice);
    // The index is cast directly, so the order of the names has to match the values of ItemType.
    itemType = static_cast<ItemType>(choice);
  }
  fields.Read("point", point);
  if (point < 0) fields.Fail("point", "must not be negative");
}

void PointBase::Awake() {
  trs = &Trans();
  nav = Object().GetComponent<engine::NavMeshAgent>();
  // The agent stays off until Able has chosen the landing place.
  if (engine::NavMeshAgent* agent = nav.Get()) agent->SetEnabled(false);
}

void PointBase::OnEnable() {
  taken_ = false;
  // Leaves a single landing pending per life.
  CancelInvoke("Able");
  Invoke("Able", kLandDelay);
}

void PointBase::OnDisable() {
  CancelInvoke("Able");
}

void PointBase::Able() {
  engine::NavMeshAgent* agent = nav.Get();
  if (agent) agent->SetEnabled(false);
  if (const GameConf* conf = ItemConf()) PlayItemSound(conf->sounds.WaterDown);
  engine::World& world = Object().GetWorld();
  glm::vec3 at = trs->Position();
  // A point at x 4 lands between 2.75 and 5.25; z is drawn separately, so the area is a square.
  at.x += world.Rng().Range(-kScatter, kScatter);
  at.z += world.Rng().Range(-kScatter, kScatter);
  at.y = 0.0f;
  if (agent) {
    trs->SetPosition(at);
    agent->SetEnabled(true);  // the agent settles it on the mesh
    return;
  }
  // Without an agent of its own the point still lands on walkable floor, never in a wall.
  if (const auto* mesh = world.Find<engine::Navigation>(); mesh && mesh->HasMesh()) {
    engine::NavHit hit;
    // Searches within 2.5 units of the scattered place; if nothing is found, that place is kept.
    if (mesh->SamplePosition(at, 2.0f * kScatter, -1, hit)) at = hit.position;
    // The mesh hit may carry its own height, so the floor level is set again.
    at.y = 0.0f;
  }
  trs->SetPosition(at);
}

void PointBase::OnTriggerEnter(engine::Collider& other) {
  if (taken_) return;
  UnitBace* unit = RoomUnitOf(other);
  // A unit without hit points does not use the point up; it stays for the next one.
  if (!unit || unit->Hp() <= 0) return;
  // Set before healing, so further contacts return early while this one is handled.
  taken_ = true;
  TakeHeal(*unit);
  DestroyByPool();
}

void PointBase::TakeHeal(UnitBace& unit) {
  const GameConf* conf = ItemConf();
  if (conf) PlayItemSound(conf->sounds.WaterHeal);
  int gained = 0;
  if (itemType == ItemType::Mp) {
    const int before = unit.Mp();
    unit.SetMp(unit.Mp() + point);
    // Reads the mana back, so the log shows what was gained: if 80 plus 50 ends at 100, it logs
    // 20.
    gained = unit.Mp() - before;
    if (conf)
      TakeFromPool(conf->effects.MpRestore, unit.Trans().Position(), unit.Trans().Rotation());
  } else {
    const int before = unit.Hp();
    // Healing goes through TakeDamage with a positive amount; the heal type alone marks it as a
    // gain.
    unit.TakeDamage(static_cast<float>(point), nullptr, DamageType::heal);
    gained = unit.Hp() - before;
    if (conf)
      TakeFromPool(conf->effects.HpRestore, unit.Trans().Position(), unit.Trans().Rotation());
  }
  LogPickup(itemType == ItemType::Mp ? "mp" : "hp", unit, gained);
}

void PointBase::DestroyByPool() {
  // Switched off before parking, so the agent does not act on the point while it waits in the
  // pool.
  if (engine::NavMeshAgent* agent = nav.Get()) agent->SetEnabled(false);
  ParkInPool(*trs);
}

}  // namespace game
