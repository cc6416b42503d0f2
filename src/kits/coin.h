#pragma once
// Coin: a gold coin on the floor, the cat conjurer's or a room's decoration. It chinks when its
// body hits something and bursts (creatEff: a shower of gold one unit above it, the chink, and
// it is gone). A coin with a lifetime bursts by itself when it runs out; a unit of the player's
// side touching one picks it up (the pickup sound and sparkle) unless it is only decoration.
// A coin placed in a scene is destroyed when used; one taken from the pool (the cat's) goes
// back to it.

#include <string>

#include "platform/scene/component.h"

namespace engine {
class Collider;
class FieldReader;
struct Collision;
}  // namespace engine

namespace game {

class Coin : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr float kVolume = 1.202f;

  std::string CoinsClip;  // its chink (sound clip)
  std::string coinsEff;   // template of its burst, created outside the pool
  int count = 0;
  float time = 0.0f;
  float lifetime = 0.0f;   // seconds until it bursts by itself; 0 lies until used
  bool canPickUp = false;  // the player's side may pick it up

  // Bursts and is gone.
  void creatEff();
  // Bursts after `seconds` (replacing an earlier timer).
  void BurstAfter(float seconds);
  // Taken from the pool: a fresh coin that goes back to the pool when used, decoration only
  // until told otherwise.
  void TakenFromPool();

  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Data: "CoinsClip", "coinsEff" (texts), "lifetime" (>= 0), "canPickUp".
  void Read(const engine::FieldReader& fields);

 private:
  // Gone: back to the pool, or destroyed when it was placed in the scene.
  void Finish();

  bool gone_ = false;
  bool pooled_ = false;
};

}  // namespace game
