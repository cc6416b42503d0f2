#pragma once
// Rising spikes. RoomStick: a spike hidden in the floor that shoots up under the first unit to
// step on it (30 attack damage, no attacker) and stays up until its group resets it; after a
// reset it cannot fire for 1 s. RoomStickGroup: a set of spikes that follows the room battles:
// when a battle starts it moves to the room's centre and shows its spikes, when the room is
// cleared it hides them and resets every spike.
//
// Spike: down -unit enters-> rising -reaches the top-> up -group reset-> down (1 s dead).

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class Collider;
class FieldReader;
}  // namespace engine

namespace game {

class RoomStick : public engine::Behaviour {
 public:
  RoomStick() : Behaviour(engine::kTickFixedUpdate) {}

  static constexpr int kDamage = 30;
  static constexpr float kStopTime = 1.0f;  // dead time after a reset, seconds
  static constexpr float kSnapDistance = 0.8f;

  engine::Transform* trs = nullptr;
  float height = 1.0f;                  // how far it rises, world units
  float speed = 1.0f;                   // rise rate factor
  float stopTime = 0.0f;                // seconds before it may fire again
  bool isOn = false;                    // up
  bool isOpen = false;                  // rising
  glm::vec3 OnPos{0.0f}, OffPos{0.0f};  // local positions up and down

  // Back down at once, unable to fire for kStopTime.
  void Off();
  // Rises and hurts the unit of `volume` (a unit's own volume).
  void TakeDamage(engine::Collider& volume);

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Data: "height", "speed" (>= 0).
  void Read(const engine::FieldReader& fields);
};

class RoomStickGroup : public engine::Behaviour {
 public:
  engine::Transform* trs = nullptr;
  engine::ObjectHandle obj;  // shown during a battle; its spikes are stickList
  std::vector<engine::Ref<RoomStick>> stickList;
  // The room numbers whose battles arm the group; empty: every room.
  std::vector<int> rooms;

  // A room's battle starts: move to its centre and show the spikes (rooms outside `rooms`
  // leave the group hidden).
  void OnBattle();
  // The room is cleared: hide the spikes and reset every one.
  void OnNext();

  void Awake() override;
  void OnDestroy() override;
  // Data: "obj" (node reference, default: the group's own object), "sticks" (node references;
  // default: every RoomStick below obj), "rooms" (integers).
  void Read(const engine::FieldReader& fields);

 private:
  engine::ObjectHandle objRef_;
  std::vector<engine::ObjectHandle> stickRefs_;
  bool subscribed_ = false;
};

}  // namespace game
