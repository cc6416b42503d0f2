#pragma once
// CatMagician: the cat conjurer. Its blows come from its own clips' events, not from skill
// operations: the attack clip's Attack claws the target within reach, the skill clip spends
// mana (Attack2) and scatters a fan of coins (Attack2_2), the ultimate drops a coin, leaps 5
// units forward and drops another (Attack3); both of those coins burst. Its skill records
// carry no operation: they only let the AI and the cooldowns choose the clip.
//
// Scattered coins lie for kScatteredCoinLife seconds and then burst; a unit of the player's
// side may pick them up before.

#include <glm/glm.hpp>
#include <string>

#include "units/unit_bace.h"

namespace engine {
class ComponentRegistry;
class FieldReader;
}  // namespace engine

namespace game {

class Coin;

class CatMagician final : public UnitBace {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr float kVolume = 0.47f;
  static constexpr float kLeap = 5.0f;
  static constexpr float kCoinHeight = 0.8f;
  static constexpr float kCoinRadius = 0.1f;
  static constexpr float kScatteredCoinLife = 6.0f;
  static constexpr int kMagicPerCoin = 4;  // one more scattered coin per 4 magic

  CatMagician() { unitName = UnitName::CatMagician; }

  std::string attackClip;     // the sound of all its attacks
  glm::vec3 position{0.0f};   // where the next coin is made
  engine::ObjectHandle coin;  // the coin made last

  // Base, then the attack (claw), skill (coins) and ultimate (leap) records, with no operation.
  void InitSkill(SkillUnit& skillSet) override;

  // Clip events.
  void Attack();
  void Attack2();
  void Attack2_2();
  void Attack2_3() {}
  void Attack3();

  // Data: the unit's fields and "attackClip" (a sound clip).
  void Read(const engine::FieldReader& fields);

 private:
  // A coin at `position` (0.8 up) with the unit's rotation, from the pool (a fight allocates
  // nothing for coins once warm; used, a coin goes back).
  Coin* coinAdd();
  // The coin bursts `waitTime` seconds from now (its own timer: it bursts even if the cat
  // is gone by then).
  void coinWaitBoom(Coin* coin, float waitTime);
  void PlayAttackClip();
};

// Registers CatMagician and Coin.
void RegisterCatMagicianKit(engine::ComponentRegistry& registry);

}  // namespace game
