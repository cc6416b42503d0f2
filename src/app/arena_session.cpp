/*
 * Carries an arena fight from the command-line options to a started battle, and later to its log
 * entry and printed result. Start works in a fixed order: game, scene, scene check, runes off,
 * battle. The first step that fails prints its reason and returns its exit code, leaving the later
 * ones undone. Report reads the same battle_ that Start filled, so it belongs after a successful
 * Start.
 */
#include "app/arena_session.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "control/player_manager.h"
#include "core/enums/unit_name.h"
#include "core/pool_prewarm.h"
#include "platform/data/scene_manager.h"
#include "platform/util/event_log.h"
#include "ui/ui_manager.h"
#include "units/unit_bace.h"

namespace app {
namespace {

constexpr int kArenaScene = 40;

// Empty pieces are dropped, so "A,,B," gives A and B, and empty text gives an empty list. Spaces
// are kept: "A, B" yields " B" with its blank, which is a different kind name.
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
  // Without a player manager the fight simply gets no default friends.
  if (!players) return kinds;
  for (const auto& u : players->heroBaceList) {
    // Null entries are passed over, and once two kinds are found the remaining ones are skipped.
    // For a catalogue A, B, C and hero A the result is B, C; a shorter catalogue gives fewer than
    // two.
    if (!u || kinds.size() == 2) continue;
    const std::string kind(game::ToText(u->unitName));
    if (kind != hero) kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace

int ArenaSession::Start(engine::World& world, const Options& options) {
  if (const std::string error = StartGame(world, options); !error.empty()) {
    std::fprintf(stderr, "isekai: %s\n", error.c_str());
    return kExitStartFailed;
  }
  auto& scenes = world.Get<engine::SceneManager>();
  // Asked separately so that an absent scene and one that fails to load get different messages.
  if (!scenes.Has(kArenaScene)) {
    std::fprintf(stderr, "isekai: no arena scene (build %d)\n", kArenaScene);
    return kExitStartFailed;
  }
  if (const engine::SceneLoad load = scenes.LoadScene(kArenaScene); load.Failed()) {
    std::fprintf(stderr, "isekai: cannot load the arena: %s\n", load.Error().c_str());
    return kExitStartFailed;
  }

  // A scene without what a fight needs is broken data, named like any other.
  if (const std::string missing = game::ArenaBattle::CheckScene(world); !missing.empty()) {
    std::fprintf(stderr, "isekai: broken game data: %s: %s\n", scenes.FileOf(kArenaScene).c_str(),
                 missing.c_str());
    return kExitStartFailed;
  }
  // An arena fight is no run: its hero takes no runes, the rune saves are neither read nor
  // written, and the rune screens stay hidden, so a fight depends on its seed alone.
  if (game::PlayerManager* players = game::PlayerManager::Instance()) {
    players->SetHeroRunes(nullptr, {});
  }
  if (game::UIManager* ui = game::UIManager::Instance()) ui->ShowRuneCanvas(false);

  const ArenaOptions& o = options.arena;
  game::ArenaSetup setup;
  setup.hero = o.hero.empty() ? "RookieNight" : o.hero;
  // Uses setup.hero, not the raw option, so the hero must be settled first or the default hero
  // could also be picked as a friend. Only empty text brings the defaults: "," counts as given and
  // yields no friends at all.
  setup.friends = o.friends.empty() ? DefaultFriends(setup.hero) : SplitKinds(o.friends);
  setup.allies = SplitKinds(o.allies);
  setup.enemies = SplitKinds(o.enemies);
  setup.level = o.level;
  // The kinds are passed on unchecked up to here; the battle itself judges them, and its refusal
  // has an exit code separate from a failed start.
  if (const std::string error = battle_.Start(world, setup); !error.empty()) {
    std::fprintf(stderr, "isekai: arena: %s\n", error.c_str());
    return kExitBadArena;
  }
  return 0;
}

int ArenaSession::Report(engine::World& world, const Options& options, double gameSeconds,
                         uint64_t frames, bool interrupted) const {
  const std::string winner = battle_.Winner();
  const game::ArenaBattle::Side friends = battle_.Friends(), enemies = battle_.Enemies();
  auto& log = world.Get<engine::EventLog>();
  // The pool census goes in ahead of the end event, and both must be written before the log is
  // closed below.
  if (log.On() && !log.Failed()) {
    game::LogPoolCensus(world);
    // Interruption takes precedence over a winner. A fight decided just as it was interrupted logs
    // the reason "interrupted" but still names the winner as the result; with neither, the reason
    // is "time-limit" and the result "undecided".
    const char* reason = interrupted ? "interrupted" : winner.empty() ? "time-limit" : "arena";
    log.Write("end", {{"reason", reason},
                      {"result", winner.empty() ? "undecided" : winner},
                      {"frames", frames}});
  }
  // Reached whether or not the end event was written. A failure returns here, so the result lines
  // are not printed.
  if (!log.Close()) {
    std::fprintf(stderr, "isekai: cannot write the event log %s: %s\n",
                 options.common.eventsFile.c_str(), log.FailureReason().c_str());
    return kExitEventLogFailed;
  }
  // The joined string is a temporary that lives until the end of this statement, so its c_str()
  // stays valid throughout the call.
  std::printf("arena: %s at %.2f s of game time\n",
              winner.empty() ? "undecided" : (winner + " won").c_str(), gameSeconds);
  std::printf("arena: friends lost %d of %d, enemies lost %d of %d\n", friends.lost,
              friends.fielded, enemies.lost, enemies.fielded);
  std::fflush(stdout);
  return 0;
}

}  // namespace app
