#pragma once
// LoadNextScene: the portal, the way out of the lobby and out of every finished map. It arms
// 1.5 s after each showing; the hero standing in it then either starts the next map of the same
// scene or loads the next stage scene, and the portal hides. Only the hero's own volume takes
// it. The order of scenes: lobby (0) -> 1, 4 or 5 -> 2, 6 or 8 -> 3 or 7.

#include "platform/scene/component.h"
#include "platform/scene/hook.h"

namespace engine {
class BoxCollider;
class FieldReader;
class Random;
}  // namespace engine

namespace game {

class LoadNextScene : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr float kArmDelay = 1.5f;  // seconds after showing before the portal takes

  engine::Ref<engine::BoxCollider> boxCollider;  // the trigger volume; off while disarmed
  engine::ObjectHandle obj;                      // the portal's own object
  // Raised in the lobby when the hero takes the portal, before the stage scene loads: the lobby
  // fills the companion slots still empty.
  engine::Hook<> leavingLobby;

  // The stage scene after `current` in a run (drawn with equal chances where there is a
  // choice); any scene outside the order is followed by itself.
  static int NextScene(int current, engine::Random& rng);

  // Arms the portal.
  void On();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(engine::Collider& other) override;
  void Read(const engine::FieldReader& /*fields*/) {}

 private:
  void Take();
};

}  // namespace game
