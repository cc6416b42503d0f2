#pragma once
// CanBreakItems: a breakable prop of a room (a crate, a pot). Projectiles and area effects of
// the attack and magic kinds chip its hit points; each hit that leaves it standing flashes its
// rim for 0.3 s, the last one shatters it (a burst in its shatter colour, facing away from what
// struck it) and removes its parent.

#include <glm/glm.hpp>
#include <vector>

#include "delivery/delivery_rules.h"
#include "platform/gfx/material.h"

namespace engine {
class FieldReader;
class ParticleEmitter;
}  // namespace engine

namespace game {

class CanBreakItems : public BreakableProp {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr int kPropLayer = 10;
  static constexpr float kFlashTime = 0.3f;

  int maxhp = 5;
  glm::vec4 shatterColor{1.0f};
  std::vector<engine::MaterialPtr> materialList;   // own instances of materObjList's materials
  std::vector<engine::ObjectHandle> materObjList;  // renderers that flash
  engine::ObjectHandle parent;  // destroyed when it breaks (default: the prop's parent, or itself)
  engine::GameObject* obj = nullptr;
  engine::Transform* trs = nullptr;
  int hp = 0;

  // Takes `damage` hit points; `tarTrs` is the node of what struck it (none allowed).
  void TakeDamage(int damage, engine::Transform* tarTrs) override;
  void DestroyPar();
  // Rim switch `on` (1 on), rim colour and rim size on every material of the prop.
  void SetMaterialColor(const glm::vec4& color, float rimSize, int on);
  void ResetMaterialColor();

  // Puts the prop on its layer with its tag, fills its hit points, takes its materials.
  void Awake() override;
  // Data: "maxhp" (>= 1), "shatterColor", "materObjList" (node references), "parent" (node
  // reference).
  void Read(const engine::FieldReader& fields);

 private:
  bool broken_ = false;
  std::vector<engine::ParticleEmitter*> emitters_;  // the burst's, tinted when it breaks
};

}  // namespace game
