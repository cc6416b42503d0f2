#include "units/grass_item_ctrl.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/field_reader.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr int kUnitLayer = 8;

// The unit whose own volume this is (on the unit layer, the unit on its object or a parent).
UnitBace* UnitVolumeOf(engine::Collider& other) {
  if (other.Object().Layer() != kUnitLayer) return nullptr;
  UnitBace* unit = other.Object().GetComponentInParent<UnitBace>();
  return unit && unit->col.Get() == &other ? unit : nullptr;
}

glm::quat TurnAboutY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void GrassItemCtrl::Read(const engine::FieldReader& fields) {
  if (!fields.Has("rotate")) return;
  int choice = 0;
  fields.ReadChoice("rotate", {"None", "Random", "Rigtht"}, choice);
  rotate = static_cast<RotateType>(choice);
}

void GrassItemCtrl::Awake() {
  grassGroup = Trans().Parent();
  engine::Random& rng = Object().GetWorld().Rng();
  _materialList.clear();
  _childList.clear();
  inside_.reserve(8);
  for (engine::Transform* child : Trans().Children()) {
    switch (rotate) {
      case RotateType::Random:
        child->SetLocalRotation(child->LocalRotation() *
                                TurnAboutY(static_cast<float>(rng.Range(-180, 180))));
        break;
      case RotateType::Rigtht:
        if (const int quarter = rng.Range(0, 4); quarter != 0) {
          child->SetLocalRotation(child->LocalRotation() *
                                  TurnAboutY(90.0f * static_cast<float>(quarter)));
        }
        break;
      case RotateType::None:
        break;
    }
    auto* renderer = child->Object().GetComponent<engine::MeshRenderer>();
    if (!renderer) continue;      // a child without a look is not a piece of grass
    renderer->PrepareInstance();  // the fades in play then tint it without allocating
    _materialList.push_back(renderer->SharedMaterial());
    _childList.push_back(child->Object().Handle());
  }
}

void GrassItemCtrl::OnDestroy() {
  StopAllRoutines();
  isDes = true;
  _fadeRoutine = {};
}

int GrassItemCtrl::Inside(const engine::Collider* volume) const {
  for (size_t i = 0; i < inside_.size(); ++i) {
    if (inside_[i].Raw() == volume) return static_cast<int>(i);
  }
  return -1;
}

void GrassItemCtrl::FadeForCount() {
  if (isDes) return;
  FadeTo(unitsCountInGrass >= 1 ? kOccupiedOpacity : 1.0f, kFadeTime);
}

void GrassItemCtrl::OnTriggerEnter(engine::Collider& other) {
  UnitBace* unit = UnitVolumeOf(other);
  if (!unit || Inside(&other) >= 0) return;
  inside_.emplace_back(&other);
  ++unitsCountInGrass;
  FadeForCount();
  unit->OnUnitEnterGrass(grassGroup, this);
}

void GrassItemCtrl::OnTriggerExit(engine::Collider& other) {
  UnitBace* unit = UnitVolumeOf(other);
  const int at = Inside(&other);
  if (!unit || at < 0) return;  // not counted: the unit cleared itself already
  inside_.erase(inside_.begin() + at);
  --unitsCountInGrass;
  FadeForCount();
  unit->OnUnitExitGrass(grassGroup, this);
}

void GrassItemCtrl::ExitCollider(engine::Collider* volume) {
  const int at = Inside(volume);
  if (at < 0) return;
  inside_.erase(inside_.begin() + at);
  --unitsCountInGrass;
  FadeForCount();
}

void GrassItemCtrl::FadeTo(float targetOpacity, float duration) {
  if (_fadeRoutine) StopRoutine(_fadeRoutine);
  _fadeRoutine = {};
  // An inactive tuft runs no routines; its pieces keep their look until it is shown again.
  if (!Object().ActiveInHierarchy() || _materialList.empty()) return;
  _fadeRoutine = StartRoutine(_FadeTo(targetOpacity, duration));
}

engine::Routine GrassItemCtrl::_FadeTo(float targetOpacity, float duration) {
  // Every fade starts from the first piece's shared opacity, not from where a replaced fade
  // left the pieces; each piece keeps its own colour.
  const float startOpacity = _materialList.front()->color.a;
  float t = 0.0f;
  engine::World& world = Object().GetWorld();
  while (t < duration) {
    t += world.Time().DeltaTime();
    const float alpha =
        startOpacity + (targetOpacity - startOpacity) * std::clamp(t / duration, 0.0f, 1.0f);
    for (size_t i = 0; i < _childList.size(); ++i) {
      engine::GameObject* piece = _childList[i].Get();
      auto* renderer = piece ? piece->GetComponent<engine::MeshRenderer>() : nullptr;
      if (renderer)
        renderer->Material()->color = glm::vec4(glm::vec3(_materialList[i]->color), alpha);
    }
    co_await engine::NextFrame{};
  }
  if (targetOpacity == 1.0f) {
    for (const engine::ObjectHandle& handle : _childList) {
      engine::GameObject* piece = handle.Get();
      auto* renderer = piece ? piece->GetComponent<engine::MeshRenderer>() : nullptr;
      if (renderer) renderer->RestoreSharedMaterial();
    }
  }
  _fadeRoutine = {};
}

}  // namespace game
