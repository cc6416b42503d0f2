#pragma once
// PointBase: a healing point a fountain or a treasure chest leaves on the floor. It settles a
// short way from where it appeared; the first unit of either side to touch it takes its hit
// points (as healing) or mana, and it goes back to the pool.
//
// Life: parked -> taken (Able 0.1 s later: lands on the floor) -> touched (TakeHeal) ->
// DestroyByPool -> parked.

#include "core/enums/adventure_kinds.h"
#include "platform/scene/component.h"

namespace engine {
class Collider;
class FieldReader;
class NavMeshAgent;
}  // namespace engine

namespace game {

class UnitBace;

class PointBase : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr float kScatter = 1.25f;  // largest offset in x and in z when it lands
  static constexpr float kLandDelay = 0.1f;

  engine::Transform* trs = nullptr;
  engine::Ref<engine::NavMeshAgent> nav;  // may be absent
  ItemType itemType = ItemType::Hp;
  int point = 50;  // hit points or mana given

  // Lands: a random offset on the floor, on the navigation mesh where there is one.
  void Able();
  // Gives `unit` its hit points or mana, with the sound and the restore effect.
  void TakeHeal(UnitBace& unit);
  virtual void DestroyByPool();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Data: "itemType" ("Hp" or "Mp"), "point" (>= 0).
  void Read(const engine::FieldReader& fields);

 private:
  bool taken_ = false;  // touched in this life: a second unit the same step gets nothing
};

}  // namespace game
