#pragma once
// Data-readable camera component types: Camera.

namespace engine {

class ComponentRegistry;
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace engine
