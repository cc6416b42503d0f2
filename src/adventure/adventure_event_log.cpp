/*
 * Writes the milestones of a run as named records with a set of fields. Each function first asks
 * for the current world's log and returns at once when there is none, so callers can report
 * without checking. The values come from the caller, apart from the seed, the active scene and the
 * time, which are read from the world.
 */
#include "adventure/adventure_event_log.h"

#include "control/spawn_enem_date.h"
#include "platform/data/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/util/event_log.h"

namespace game {
namespace {

// Gives -1 when the world has no scene manager, so the record still carries a scene field.
int ActiveScene(engine::World& world) {
  const auto* scenes = world.Find<engine::SceneManager>();
  return scenes ? scenes->ActiveScene() : -1;
}

}  // namespace

void LogRunStart(std::string_view hero, std::string_view friend1, std::string_view friend2) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  engine::World& world = engine::World::Current();
  // Begins as an explicit array, so a run without friends records an empty list.
  engine::EventLog::Fields friends = engine::EventLog::Fields::array();
  for (std::string_view f : {friend1, friend2}) {
    // An empty name means no friend in that slot and is left out, so the list holds zero to two
    // names.
    if (!f.empty()) friends.push_back(f);
  }
  log->Write("run_start", {{"seed", world.Rng().SeedUsed()},
                           {"hero", hero},
                           {"friends", friends},
                           {"scene", ActiveScene(world)}});
}

void LogRoomBattle(int roomLvTotal, int roomLv, int room,
                   std::span<const SpawnEnemDate* const> kinds) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  engine::EventLog::Fields names = engine::EventLog::Fields::array();
  // Repeated kinds are kept: three units of one kind give the same name three times.
  for (const SpawnEnemDate* entry : kinds) names.push_back(entry->enemy);
  log->Write("room_battle", {{"roomLvTotal", roomLvTotal},
                             {"roomLv", roomLv},
                             {"room", room},
                             {"scene", ActiveScene(engine::World::Current())},
                             {"kinds", names}});
}

void LogRoomClear(int roomLvTotal, int roomLv, int room) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("room_clear", {{"roomLvTotal", roomLvTotal}, {"roomLv", roomLv}, {"room", room}});
}

void LogRuneOffer(std::string_view source, int roomLvTotal) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("rune_offer", {{"source", source}, {"roomLvTotal", roomLvTotal}});
}

void LogPortal(int from, int to, int roomLvTotal) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  engine::EventLog::Fields fields = {{"from", from}};
  // The field holds either the word "same" or a number, so readers of the log must accept both.
  if (to < 0) {
    fields["to"] = "same";
  } else {
    fields["to"] = to;
  }
  fields["roomLvTotal"] = roomLvTotal;
  log->Write("portal", fields);
}

void LogGameOver(bool isClear, int roomLvTotal) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // Game time of the world at the moment of the call.
  const double time = engine::World::Current().Time().Now();
  log->Write("game_over", {{"clear", isClear}, {"roomLvTotal", roomLvTotal}, {"time", time}});
}

}  // namespace game
