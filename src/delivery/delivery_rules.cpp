/*
 * Answers side questions by looking a volume up in the game manager's registries, and carries the
 * pool and tint steps that projectiles and effects share. Nothing is cached here: each question
 * reads the registries as they stand at that moment.
 */
#include "delivery/delivery_rules.h"

#include "core/pool_manager.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"

namespace game {

bool IsProtected(const engine::Collider& col) {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->canNotAtkList.Holds(&col);
}

bool IsFoeOf(const UnitBace& owner, const engine::Collider& col) {
  const GameManager* gm = GameManager::Instance();
  // enemyGroup is a pointer to a member list of the game manager, so the same test serves either
  // side; a unit without one has no foes.
  return gm && owner.enemyGroup && (gm->*owner.enemyGroup).Holds(&col);
}

bool IsFriendlyTarget(const UnitBace& owner, const engine::Collider& col) {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->friendsCanAtkList.Holds(&col) && owner.col.Get() != &col;
}

bool IsFriendlySide(const UnitBace& owner) {
  return owner.friendsGroup == &GameManager::friendsList;
}

bool HasTag(const engine::Collider& col, std::string_view tag) {
  return col.Object().Tag() == tag;
}

void StrikeProp(const engine::Collider& col, int damage, engine::Transform* from) {
  if (auto* prop = col.Object().GetComponent<BreakableProp>()) prop->TakeDamage(damage, from);
}

UnitBace* UnitOf(const engine::Collider& col) {
  return col.Object().GetComponent<UnitBace>();
}

engine::Transform* TakeFromPool(std::string_view templateName, const glm::vec3& position,
                                const glm::quat& rotation) {
  if (templateName.empty()) return nullptr;
  engine::Transform* node = PoolManager::Instance().GetObj(templateName);
  if (!node) return nullptr;
  node->SetPosition(position);
  node->SetRotation(rotation);
  return node;
}

void ParkInPool(engine::Transform& node) {
  // Deactivated first, so the pool is handed a node that is no longer active.
  node.Object().SetActive(false);
  PoolManager::Instance().PushObj(node);
}

void GatherEmitters(const engine::GameObject& object, EmitterList& emitters,
                    std::vector<glm::vec4>& mainColors) {
  std::vector<engine::ParticleEmitter*> found;
  object.GetComponentsInChildren(found, true);
  emitters.assign(found.begin(), found.end());
  mainColors.clear();
  // Entry i belongs to emitters[i]; both lists are refilled from the same search, so a repeated
  // call replaces instead of appending.
  for (const engine::ParticleEmitter* e : found) mainColors.push_back(e->startColor);
}

void SetStartColor(const EmitterList& emitters, const glm::vec4& color) {
  for (const auto& e : emitters) {
    // An emitter destroyed since gathering reads as none and is skipped.
    if (e) e->startColor = color;
  }
}

}  // namespace game
