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

// Someone sits at the screen (a window session, and the replay of one): a run from the lobby
// waits for their choices, the idle timer handing the game to full auto after 30 s without a
// touch, unless options.window.autoPlay (--auto) asks for full auto at once. Headless runs stay
// in full auto. Call after StartStage.
void SeatPlayer(const Options& options);

}  // namespace app
