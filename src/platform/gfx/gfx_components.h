#pragma once
// Data-readable render-side components: MeshRenderer and ParticleEmitter.

namespace engine {
class ComponentRegistry;
void RegisterGfxComponents(ComponentRegistry& registry);
}  // namespace engine
