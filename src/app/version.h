#pragma once
// The program's version: the release number, '+' and a digest of the game's sources, so two
// builds of different game code never share one (replays check it).

#include <string_view>

#include "program_version.h"  // generated into the build tree

namespace app {

inline constexpr std::string_view kProgramVersion = GAME_PROGRAM_VERSION;

}  // namespace app
