/*
 * Starts a stage scene directly with a party taken from the options, or hands the lobby over to a
 * player. StartStage turns unit kinds into template names through PlayerManager's tables, fills
 * open companion slots at random and stores the party before it loads the scene. SeatPlayer acts
 * only in scene 0 without auto play. Without a PlayerManager, StartStage fails for a stage scene,
 * while SeatPlayer does nothing.
 */
#include "app/stage_start.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/game_start.h"
#include "control/player_manager.h"
#include "core/enums/unit_name.h"
#include "platform/data/scene_manager.h"
#include "units/unit_bace.h"

namespace app {
namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    // Empty parts are dropped, so "a,,b" gives two kinds and an empty option none. Spaces are
    // kept: "a, b" gives "a" and " b".
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// The template of a unit kind, or "" when `kind` is none; with `heroOnly`, of a hero kind.
// Companions may be any kind, as the lobby offers sturdy kinds of the roster beside the heroes.
std::string UnitTemplate(const game::PlayerManager& players, const std::string& kind,
                         bool heroOnly) {
  const std::optional<game::UnitName> name = game::ParseEnum<game::UnitName>(kind);
  if (!name) return {};
  const bool hero = std::any_of(players.heroBaceList.begin(), players.heroBaceList.end(),
                                [&](const auto& u) { return u && u->unitName == *name; });
  // find, unlike operator[], adds no entry for a kind without a template; such a kind gives ""
  // just like an unknown one.
  const auto it = players.dicAllUnitName.find(*name);
  return (hero || !heroOnly) && it != players.dicAllUnitName.end() ? it->second : std::string();
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "isekai: --scene: %s\n", message.c_str());
  // A badly named party is a usage error, whereas a missing scene or manager gives
  // kExitStartFailed.
  return kExitUsage;
}

}  // namespace

int StartStage(engine::World& world, const Options& options) {
  const int scene = options.common.scene;
  if (scene <= 0) return 0;
  auto& scenes = world.Get<engine::SceneManager>();
  game::PlayerManager* players = game::PlayerManager::Instance();
  if (!players || !scenes.Has(scene)) {
    std::fprintf(stderr, "isekai: no stage scene %d (or no game manager in the lobby)\n", scene);
    return kExitStartFailed;
  }

  // The hero as the lobby leaves it: chosen, or empty for the quest's default hero kind.
  std::string heroKind = options.arena.hero;
  // Cleared first so that an earlier choice does not survive when no hero is named.
  players->heroPrafe.clear();
  if (!heroKind.empty()) {
    players->heroPrafe = UnitTemplate(*players, heroKind, true);
    if (players->heroPrafe.empty()) return Refuse("'" + heroKind + "' is not a hero kind");
  } else if (players->heroBaceList.size() > 2 && players->heroBaceList[2]) {
    // heroPrafe stays empty here. Only the local kind is set, so that the filter below keeps the
    // default hero out of the companion candidates.
    heroKind = game::ToText(players->heroBaceList[2]->unitName);
  }

  std::vector<std::string> friends;
  for (const std::string& kind : Split(options.arena.friends)) {
    const std::string name = UnitTemplate(*players, kind, false);
    if (name.empty()) return Refuse("'" + kind + "' is not a unit kind");
    friends.push_back(name);
  }
  // Tested after the names are resolved, so an unknown kind in a list of three is reported before
  // the count.
  if (friends.size() > 2) return Refuse("at most two companions");
  // Empty slots are drawn at random among the other hero kinds, as the lobby's portal does.
  std::vector<std::string> candidates;
  for (const auto& u : players->heroBaceList) {
    if (u && game::ToText(u->unitName) != heroKind) {
      candidates.push_back(players->dicAllUnitName[u->unitName]);
    }
  }
  const int count = static_cast<int>(candidates.size());
  // Two draws need two candidates; with a single one, both slots stay empty. The second draw is
  // passed the first one's index, so their order matters.
  if (friends.empty() && count > 1) {
    const int first = players->GetFriendsRandom(-1, count);
    friends.push_back(candidates[static_cast<size_t>(first)]);
    friends.push_back(candidates[static_cast<size_t>(players->GetFriendsRandom(first, count))]);
  } else if (friends.size() == 1 && count > 0) {
    friends.push_back(candidates[static_cast<size_t>(players->GetFriendsRandom(-1, count))]);
  }
  // Unfilled slots are written as empty strings, which also clears companions left from before.
  players->friendPrafe1 = friends.size() > 0 ? friends[0] : std::string();
  players->friendPrafe2 = friends.size() > 1 ? friends[1] : std::string();

  if (const engine::SceneLoad load = scenes.LoadScene(scene); load.Failed()) {
    std::fprintf(stderr, "isekai: cannot load scene %d: %s\n", scene, load.Error().c_str());
    return kExitStartFailed;
  }
  return 0;
}

void SeatPlayer(const Options& options) {
  // With a stage scene or auto play, the manager's auto flags stay as they are.
  if (options.common.scene != 0 || options.window.autoPlay) return;
  if (game::PlayerManager* players = game::PlayerManager::Instance()) {
    players->battleAuto = players->allAuto = false;
  }
}

}  // namespace app
