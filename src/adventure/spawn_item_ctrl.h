#pragma once
// SpawnItemCtrl: a fountain. During a room battle it drops a healing point (hit points or mana)
// every 10 s, the first 1 to 9 whole seconds after the battle starts, at most five per battle,
// and stops when the room is cleared. A fountain two levels below a room follows that room's
// battles; one placed anywhere else starts at once and runs its five drops.

#include "core/enums/adventure_kinds.h"
#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class RoomBace;

class SpawnItemCtrl : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr int kDropsPerBattle = 5;
  static constexpr float kPeriod = 10.0f;

  engine::Transform* trs = nullptr;
  int times = 0;  // drops in the current battle
  ItemType itemType = ItemType::Hp;

  // The battle starts: the drops begin after 1 to 9 s.
  void Init();
  // One drop: the spawn effect that leaves the healing point behind.
  void Spawn();
  // The battle ends: no more drops.
  void Stop();

  void Awake() override;
  void OnDestroy() override;
  // Data: "itemType" ("Hp" or "Mp").
  void Read(const engine::FieldReader& fields);

 private:
  engine::Ref<RoomBace> room_;
};

}  // namespace game
