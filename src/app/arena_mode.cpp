// The arena mode: one fight without a window in the arena scene. The hero of --hero fights
// with its AI on, casting its summoning skill for two companions, against the enemies of
// --enemies until one side is gone (or --time-limit, 600 s of game time by default, ends it
// undecided). Prints the winner, the game time and each side's losses; deterministic by seed.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "app/mode.h"
#include "control/arena_battle.h"
#include "control/player_manager.h"
#include "core/enums/unit_name.h"
#include "core/game_components.h"
#include "platform/data/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/util/event_log.h"
#include "units/unit_bace.h"

namespace app {
namespace {

constexpr int kArenaScene = 40;
constexpr float kFrameSeconds = 0.02f;
constexpr double kDefaultLimit = 600.0;
constexpr int kExitBadKind = 2;

void AddFlags(CLI::App& cli, Options& o) {
  cli.add_flag("--arena", o.arena.enabled,
               "Fight one battle in the arena scene without a window and print its result");
  cli.add_option("--hero", o.arena.hero, "Arena: the hero kind")->capture_default_str();
  cli.add_option("--friends", o.arena.friends,
                 "Arena: the two companion kinds, comma-separated (default: two other heroes)");
  cli.add_option("--enemies", o.arena.enemies, "Arena: the enemy kinds, comma-separated")
      ->capture_default_str();
}

bool Wants(const Options& o) {
  return o.arena.enabled;
}

std::vector<std::string> SplitKinds(const std::string& text) {
  std::vector<std::string> kinds;
  std::stringstream in(text);
  for (std::string kind; std::getline(in, kind, ',');) {
    if (!kind.empty()) kinds.push_back(kind);
  }
  return kinds;
}

// The first two hero kinds of the catalogue other than the hero.
std::vector<std::string> DefaultFriends(const std::string& hero) {
  std::vector<std::string> kinds;
  const game::PlayerManager* players = game::PlayerManager::Instance();
  if (!players) return kinds;
  for (const auto& u : players->heroBaceList) {
    if (!u || kinds.size() == 2) continue;
    const std::string kind(game::ToText(u->unitName));
    if (kind != hero) kinds.push_back(kind);
  }
  return kinds;
}

int Run(const Options& options) {
  engine::World world;
  game::RegisterGameComponents();
  if (const std::string error = StartGame(world, options); !error.empty()) {
    std::fprintf(stderr, "isekai: %s\n", error.c_str());
    return kExitStartFailed;
  }
  auto& scenes = world.Get<engine::SceneManager>();
  if (!scenes.Has(kArenaScene)) {
    std::fprintf(stderr, "isekai: no arena scene (build %d)\n", kArenaScene);
    return kExitStartFailed;
  }
  if (const engine::SceneLoad load = scenes.LoadScene(kArenaScene); load.Failed()) {
    std::fprintf(stderr, "isekai: cannot load the arena: %s\n", load.Error().c_str());
    return kExitStartFailed;
  }

  game::ArenaSetup setup;
  setup.hero = options.arena.hero;
  setup.friends = options.arena.friends.empty() ? DefaultFriends(setup.hero)
                                                : SplitKinds(options.arena.friends);
  setup.enemies = SplitKinds(options.arena.enemies);
  game::ArenaBattle battle;
  if (const std::string error = battle.Start(world, setup); !error.empty()) {
    std::fprintf(stderr, "isekai: arena: %s\n", error.c_str());
    return kExitBadKind;
  }

  const double limit = options.common.timeLimit > 0.0 ? options.common.timeLimit : kDefaultLimit;
  const auto frameLimit = static_cast<uint64_t>(limit / kFrameSeconds + 0.5);
  uint64_t frames = 0;
  while (!battle.Over() && frames < frameLimit) {
    world.Frame(kFrameSeconds);
    battle.Observe();
    ++frames;
  }
  const double gameSeconds = static_cast<double>(frames) * kFrameSeconds;
  const std::string winner = battle.Winner();
  const game::ArenaBattle::Side friends = battle.Friends(), enemies = battle.Enemies();
  auto& log = world.Get<engine::EventLog>();
  if (log.On()) {
    log.Write("end", {{"reason", winner.empty() ? "time-limit" : "arena"},
                      {"result", winner.empty() ? "undecided" : winner},
                      {"frames", frames}});
    log.Close();
  }
  std::printf("arena: %s at %.2f s of game time\n",
              winner.empty() ? "undecided" : (winner + " won").c_str(), gameSeconds);
  std::printf("arena: friends lost %d of %d, enemies lost %d of %d\n", friends.lost,
              friends.fielded, enemies.lost, enemies.fielded);
  return 0;
}

const bool registered = RegisterMode({"arena", 10, &AddFlags, &Wants, &Run});

}  // namespace
}  // namespace app
