/*
 * Takes effects and units from the pool by template and finds the needed component on the returned
 * node. A missing node or component ends in nullptr, or in nothing for a visual, so callers test
 * the result.
 */
#include "runes/rune_buff_support.h"

#include "control/player_manager.h"
#include "core/pool_manager.h"
#include "delivery/delivery_rules.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {

void StartArea(EffectsBase& effect, const RuneArea& a) {
  // The arguments go by position, so a change to the parameter order of Init must be followed
  // here.
  effect.Init(a.owner, a.skillPara, a.destroyTime, {}, {}, a.clip, 0.0f, nullptr, a.attack,
              a.damageType, a.buffAdd, a.buffTime, a.buffType, 0.0f, 0.0f, 0.0f, a.range,
              a.loopTime, a.rangeInnerRadius, a.rangeHeight, a.damage, kNoColor);
}

EffectsBase* PlaceArea(std::string_view templateName, const glm::vec3& position,
                       const glm::quat& rotation, const RuneArea& area) {
  engine::Transform* node = TakeFromPool(templateName, position, rotation);
  EffectsBase* effect = node ? node->Object().GetComponent<EffectsBase>() : nullptr;
  if (effect) StartArea(*effect, area);
  return effect;
}

void PlaceVisual(std::string_view templateName, const glm::vec3& position,
                 const glm::quat& rotation) {
  TakeFromPool(templateName, position, rotation);
}

UnitBace* TakeUnitOfKind(UnitName kind) {
  const PlayerManager* players = PlayerManager::Instance();
  if (!players) return nullptr;
  const auto entry = players->dicAllUnitName.find(kind);
  if (entry == players->dicAllUnitName.end()) return nullptr;
  engine::Transform* node = PoolManager::Instance().GetObj(entry->second);
  UnitBace* unit = node ? node->Object().GetComponent<UnitBace>() : nullptr;
  // Init runs before the caller gets the unit, so position, group, owner and bonuses have to be
  // set afterwards.
  if (unit) unit->Init();
  return unit;
}

}  // namespace game
