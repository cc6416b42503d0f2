#pragma once
// EffectsIceArea: the ice field of the ice-area rune. Once able it grows from nothing to full
// size over 5 s; the rune keeps the live fields in a list, which each field leaves when it ends.

#include <memory>

#include "delivery/effects_loop.h"

namespace game {

class EffectsIceArea;
using IceAreaList = std::vector<engine::Ref<EffectsIceArea>>;

class EffectsIceArea : public EffectsLoop {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  engine::ObjectHandle objIce;  // the ice object, shown while the field lives (template)
  float time = 0.0f;            // seconds grown
  std::weak_ptr<IceAreaList> effList;

  // The list of fields this one belongs to; it removes itself when it ends.
  void SetList(const std::shared_ptr<IceAreaList>& list) { effList = list; }

  void On() override;
  // One growth step: the scale follows time / 5 until it reaches 1.
  void loop();
  void DestroyByPool() override;
  void NoloopDestroyByPool() override;

  void Awake() override;
  void OnDestroy() override;
  // Data: the effect's fields and "objIce" (path of the ice object).
  void Read(const engine::FieldReader& fields);

 private:
  void LeaveList();
  void ShowIce(bool on);
};

}  // namespace game
