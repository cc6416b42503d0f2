#pragma once
// BuffRuneRevival: the revival rune. A deadly blow leaves the hero at 1 hit point, lying down
// and untargetable for 3 s, then it rises healed (50 + value x hpMax hit points, 150 + value x
// mpMax mana). One revival per level; the buff removes itself when the last is used.
//
// ready (shield shown) -> (deadly blow) reviving for 3 s -> ready while revivals remain, else gone.

#include "buffs/buff_base.h"

namespace engine {
class FieldReader;
}

namespace game {

class BuffRuneRevival final : public BuffBase {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr float kLieSeconds = 3.0f;

  engine::ObjectHandle shiled;   // shown while a revival is ready
  engine::ObjectHandle revival;  // shown while reviving
  int useTimes = 0;              // revivals used
  bool isRevival = false;        // a revival is under way

  // The hero took a deadly blow.
  void BuffWaiToStart(UnitBace* killer);
  // Holds the normal death off while the hero lies down.
  void BuffWaiToStart2(UnitBace* /*killer*/) {}
  // 3 s after the blow: the hero rises.
  void Revival();

  // Data: "shiled", "revival" (node paths).
  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
};

}  // namespace game
