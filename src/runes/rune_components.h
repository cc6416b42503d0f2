#pragma once
// Registers the rune subsystem's data-readable components: the rune screens and the rune buff
// classes that the runeBuff templates carry.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterRuneComponents(engine::ComponentRegistry& registry);

}  // namespace game
