#pragma once
// The render-side components of a world that are active and enabled, so the window draws
// without walking the scene. Components join in OnEnable and leave in OnDisable (a swap with
// the last entry, so order is not kept); nothing here runs per frame. Every list starts with
// room for kRoom entries, so a fight of pooled objects registers without allocating.

#include <vector>

#include "platform/scene/world.h"

namespace engine {

class MeshRenderer;
class ParticleEmitter;
class TrailRenderer;
class AreaDecal;
class SceneLighting;

class RenderRegistry : public WorldSystem {
 public:
  static constexpr size_t kRoom = 1024;
  explicit RenderRegistry(World& world);

  // The registry of the component's world, created on first use.
  static RenderRegistry& Of(const Component& component);
  // The registry of the component's world, or nullptr when it has none (tear-down).
  static RenderRegistry* Find(const Component& component);

  template <class T>
  void Add(T& item) {
    auto& list = ListOf(item);
    if (item.registrySlot_ >= 0) return;
    item.registrySlot_ = static_cast<int>(list.size());
    list.push_back(&item);
  }
  template <class T>
  void Remove(T& item) {
    auto& list = ListOf(item);
    const int slot = item.registrySlot_;
    if (slot < 0) return;
    list[static_cast<size_t>(slot)] = list.back();
    list[static_cast<size_t>(slot)]->registrySlot_ = slot;
    list.pop_back();
    item.registrySlot_ = -1;
  }

  const std::vector<MeshRenderer*>& Meshes() const { return meshes_; }
  const std::vector<ParticleEmitter*>& Emitters() const { return emitters_; }
  const std::vector<TrailRenderer*>& Trails() const { return trails_; }
  const std::vector<AreaDecal*>& Decals() const { return decals_; }
  const std::vector<SceneLighting*>& Lightings() const { return lightings_; }

 private:
  std::vector<MeshRenderer*>& ListOf(MeshRenderer&) { return meshes_; }
  std::vector<ParticleEmitter*>& ListOf(ParticleEmitter&) { return emitters_; }
  std::vector<TrailRenderer*>& ListOf(TrailRenderer&) { return trails_; }
  std::vector<AreaDecal*>& ListOf(AreaDecal&) { return decals_; }
  std::vector<SceneLighting*>& ListOf(SceneLighting&) { return lightings_; }

  std::vector<MeshRenderer*> meshes_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<TrailRenderer*> trails_;
  std::vector<AreaDecal*> decals_;
  std::vector<SceneLighting*> lightings_;
};

}  // namespace engine
