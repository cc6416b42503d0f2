#pragma once
// What every mode does before its first frame: the persistent data folder, the seed, the event
// log, the engine's component types, the game data and the lobby scene.

#include <string>

#include "app/options.h"
#include "platform/scene/world.h"

namespace app {

// Exit code of a run that could not start (broken data, no lobby, unwritable event log).
inline constexpr int kExitStartFailed = 1;
// Exit code of a run whose event log could not be written to the end (a full disk).
inline constexpr int kExitEventLogFailed = 1;

// Prepares `world` (which must be the current world) for a run. Returns an empty string on
// success, else a one-line message; a DataError's message names the file and the field.
std::string StartGame(engine::World& world, const Options& options);

}  // namespace app
