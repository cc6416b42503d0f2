#pragma once
// GrassItemCtrl: one tuft of tall grass, a trigger volume whose direct children are the visible
// pieces of grass. Its parent node is the patch: units standing in tufts of the same patch can
// see each other. The tuft counts the unit volumes inside it, tells each unit as it enters and
// leaves, and turns translucent (opacity 0.25) while any unit stands in it, fading over 0.5 s.
//
// Only a unit's own volume counts (its registry key, on the unit layer 8); each volume is
// counted once, and a unit that clears itself (parked, or the hero in the portal) is taken out
// at once, so the count never goes below 0 nor counts a unit twice.

#include <vector>

#include "platform/gfx/material.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace engine {
class Collider;
class FieldReader;
}  // namespace engine

namespace game {

class GrassItemCtrl : public engine::Behaviour {
 public:
  // How the pieces are turned about their own vertical axis at set-up.
  enum class RotateType {
    None = 0,    // not turned
    Random = 1,  // a random whole number of degrees
    Rigtht = 2,  // a random multiple of 90 degrees
  };

  static constexpr float kOccupiedOpacity = 0.25f;
  static constexpr float kFadeTime = 0.5f;

  int unitsCountInGrass = 0;                // unit volumes inside now
  engine::Transform* grassGroup = nullptr;  // the patch: the tuft's parent node
  bool isDes = false;                       // being destroyed: no fade starts any more
  RotateType rotate = RotateType::Random;

  // A unit's volume leaving without an exit report (the unit cleared itself): it no longer
  // counts, and the tuft fades as for an exit. Nothing when the volume was not counted.
  void ExitCollider(engine::Collider* volume);
  // Fades every piece from the shared material's opacity to `targetOpacity` over `duration`
  // seconds, replacing a fade in progress; back at 1 the pieces take their shared material.
  void FadeTo(float targetOpacity, float duration);

  // The shared material of each piece as set up in the scene, in child order.
  const std::vector<engine::MaterialPtr>& Materials() const { return _materialList; }

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Data: "rotate" ("None", "Random" or "Rigtht").
  void Read(const engine::FieldReader& fields);

 private:
  engine::Routine _FadeTo(float targetOpacity, float duration);
  void FadeForCount();
  // The volume counted inside, or -1.
  int Inside(const engine::Collider* volume) const;

  std::vector<engine::MaterialPtr> _materialList;
  std::vector<engine::ObjectHandle> _childList;
  std::vector<engine::Ref<engine::Collider>> inside_;
  engine::RoutineHandle _fadeRoutine;
};

}  // namespace game
