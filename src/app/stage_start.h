#pragma once
// Starting a run in a stage scene without the lobby (--scene N): the party of --hero and
// --friends is chosen as the lobby would choose it, then the stage scene loads and its quest
// manager sets the hero up.

#include "app/options.h"
#include "platform/scene/world.h"

namespace app {

// Does nothing without --scene. Otherwise returns 0, or the exit code after printing the reason
// on stderr: kExitUsage for a kind that is no hero or companion, kExitStartFailed when the scene
// cannot load. `world` must be started (StartGame).
int StartStage(engine::World& world, const Options& options);

}  // namespace app
