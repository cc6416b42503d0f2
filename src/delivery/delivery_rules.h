#pragma once
// The questions every delivery object asks about a volume it touches: is it protected, is it a
// foe of the caster, may the caster's own side strike it, is it scenery. Answers come from the
// game manager's registries; without a game manager nothing is a foe and nothing is protected.

#include <string_view>
#include <vector>

#include "core/game_manager.h"
#include "platform/scene/component.h"

namespace engine {
class Collider;
class ParticleEmitter;
class Transform;
}  // namespace engine

namespace game {

class UnitBace;

// In canNotAtkList: nothing may strike it.
bool IsProtected(const engine::Collider& col);
// A unit volume of the side `owner` fights (its enemyGroup registry).
bool IsFoeOf(const UnitBace& owner, const engine::Collider& col);
// In friendsCanAtkList and not the owner's own volume.
bool IsFriendlyTarget(const UnitBace& owner, const engine::Collider& col);
// The owner belongs to the player's side (its friendsGroup is friendsList).
bool IsFriendlySide(const UnitBace& owner);

bool HasTag(const engine::Collider& col, std::string_view tag);
inline constexpr std::string_view kObstacleTag = "obj";
// Room for a template name in the fields of a pooled delivery object, so that setting one up
// again allocates nothing.
inline constexpr size_t kTemplateNameRoom = 48;
// Room for the volumes one projectile, area or dash strikes in a life (its hit list), made when
// the copy is made: a crowd of a hundred units and more passes through a large area without the
// list growing in play.
inline constexpr size_t kStruckRoom = 128;
inline constexpr std::string_view kPropTag = "canBreakObj";

// A breakable prop of a room: what projectiles and area effects chip when they strike an object
// tagged kPropTag. The adventure's CanBreakItems is the one kind.
class BreakableProp : public engine::Behaviour {
 public:
  // Takes `damage` hit points; `tarTrs` is the node of what struck it (none allowed).
  virtual void TakeDamage(int damage, engine::Transform* tarTrs) = 0;

 protected:
  using Behaviour::Behaviour;
};

// A breakable prop takes `damage` from the node `from`; nothing when the volume is no prop.
void StrikeProp(const engine::Collider& col, int damage, engine::Transform* from);
// The unit whose volume this is, or nullptr.
UnitBace* UnitOf(const engine::Collider& col);
// Takes a copy of the template from the pool placed at `position` with `rotation`; nullptr for
// an empty or unknown name.
engine::Transform* TakeFromPool(std::string_view templateName, const glm::vec3& position,
                                const glm::quat& rotation);
// Deactivates the object and parks it in the pool.
void ParkInPool(engine::Transform& node);

// The faction tint colours and the "keep the template's colour" value.
inline constexpr glm::vec4 kNoColor{0.0f};
inline bool IsNoColor(const glm::vec4& c) {
  return c == kNoColor;
}

// Every particle emitter below the object, and their start colours as the template set them.
using EmitterList = std::vector<engine::OwnRef<engine::ParticleEmitter>>;  // an object's own
void GatherEmitters(const engine::GameObject& object, EmitterList& emitters,
                    std::vector<glm::vec4>& mainColors);
void SetStartColor(const EmitterList& emitters, const glm::vec4& color);

}  // namespace game
