#pragma once
// Data-readable animation components: "Animator" and "ClipPlayer".

namespace engine {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
