#pragma once
// Start-up loading of the game's data folder: animation and sound libraries, physics layers,
// templates from "templates/", scenes from "scenes/", named records from the folder itself.
// Component types and scene sections must be registered before.

#include <filesystem>

namespace engine {

class World;

// Throws DataError naming the file and the field of the first problem found.
void LoadGameData(World& world, const std::filesystem::path& dataFolder);

}  // namespace engine
