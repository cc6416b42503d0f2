// The game program end to end: flags, start-up failures, the headless run and its event log.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "run_program.h"
#include "support/event_lines.h"

namespace app {
namespace {

using engine::Storage;
using engine::testing::TempFolder;
using testing::Kinds;
using testing::RunGame;

// A whole run's log is larger than the cap of data files: read it as a stream.
using game::testing::ReadEvents;

size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Isekai, HelpExplainsEveryFlag) {
  const auto r = RunGame({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* flag :
       {"--headless", "--seed", "--time-limit", "--data-dir", "--events", "--content"}) {
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
  }
}

TEST(Isekai, BadFlagsFailWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--bogus"}, "--bogus"},
      {{"--headless", "--seed", "-1"}, "--seed"},
      {{"--headless", "--seed", "many"}, "--seed"},
      {{"--headless", "--time-limit", "0"}, "--time-limit"},
      {{"--headless", "--time-limit", "soon"}, "--time-limit"},
      {{"--headless", "--content", "/nonexistent/data"}, "--content"},
      {{"--headless", "--scene", "9"}, "--scene"},
      {{"--headless", "--scene", "1", "--hero", "Wolf"}, "Wolf"},
      {{"--headless", "--scene", "1", "--friends", "RookieNight,Nobody"}, "Nobody"},
      // Read strictly: nothing clamped, wrapped, read as octal or cut short.
      {{"--headless", "--seed", "18446744073709551616"}, "--seed"},
      {{"--headless", "--seed", "+5"}, "--seed"},
      {{"--headless", "--seed", "5x"}, "--seed"},
      {{"--headless", "--time-limit", "inf"}, "--time-limit"},
      {{"--headless", "--time-limit", "nan"}, "--time-limit"},
      {{"--headless", "--time-limit", "1e300"}, "--time-limit"},
      {{"--headless", "--time-limit", "-1e-9"}, "--time-limit"},
      {{"--size", "4294967312x16"}, "--size"},
      {{"--size", "16x16junk"}, "--size"},
      {{"--size", "15x16"}, "--size"},
      {{"--at", "nan"}, "--at"},
      {{"--at", "-1"}, "--at"},
      {{"--frames", "99999999999"}, "--frames"},
      {{"--demo-objects", "1e9"}, "--demo-objects"},
      {{"--arena", "--headless", "--enemies", Kinds("Wolf", 251)}, "--enemies"},
      {{"--arena", "--headless", "--allies", Kinds("Wolf", 251)}, "--allies"},
      {{"--quality", "6"}, "--quality"},
  };
  for (const Case& c : cases) {
    const auto r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.mentions;
    EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A content folder with the given scene files and no templates.
void MakeContent(const TempFolder& dir,
                 const std::vector<std::pair<std::string, std::string>>& scenes) {
  ASSERT_TRUE(Storage::CreateDirectory(dir / "templates"));
  ASSERT_TRUE(Storage::CreateDirectory(dir / "scenes"));
  for (const auto& [name, text] : scenes)
    ASSERT_TRUE(Storage::WriteAllText(dir / ("scenes/" + name), text));
}

TEST(Isekai, StartFailuresNameTheProblem) {
  struct Case {
    std::string file;
    std::string text;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"stage.json", R"({"build": 1, "name": "Stage", "objects": []})", {"build 0"}},
      {"lobby.json",
       R"({"build": 0, "name": "Lobby", "objects": [{"name": 5}]})",
       {"scenes/lobby.json", "objects[0].name"}},
      {"lobby.json", R"({"build": 0, "name": "Lobby", "objects": [)", {"scenes/lobby.json"}},
  };
  for (const Case& c : cases) {
    TempFolder content;
    MakeContent(content, {{c.file, c.text}});
    const auto r = RunGame({"--headless", "--time-limit", "1", "--content", content.Path()});
    EXPECT_EQ(r.exitCode, 1) << c.text;
    EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    for (const auto& m : c.mentions) EXPECT_NE(r.err.find(m), std::string::npos) << r.err;
  }
}

TEST(Isekai, UnwritableEventLogStopsTheStart) {
  const auto r = RunGame({"--headless", "--time-limit", "1", "--events", "/nonexistent/e.jsonl"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("/nonexistent/e.jsonl"), std::string::npos) << r.err;
}

// The run stops at the first frame boundary at or after the limit, also after many frames
// (summed float frame times would drift past it).
TEST(Isekai, TimeLimitStopsAtThatGameTime) {
  struct Case {
    const char* limit;
    int frames;
  };
  // Any positive limit runs at least one frame.
  for (const Case& c : {Case{"3", 150}, Case{"0.03", 2}, Case{"60", 3000}, Case{"1e-9", 1}}) {
    TempFolder dir;
    const std::string events = dir / "events.jsonl";
    const auto r = RunGame(
        {"--headless", "--time-limit", c.limit, "--events", events, "--data-dir", dir / "saves"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");  // no progress line when not on a terminal
    const auto log = ReadEvents(events);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front()["type"], "scene");
    EXPECT_EQ(log.front()["build"], 0);
    const auto& end = log.back();
    EXPECT_EQ(end["type"], "end");
    EXPECT_EQ(end["reason"], "time-limit");
    EXPECT_EQ(end["frames"], c.frames) << c.limit;
    EXPECT_NEAR(end["t"].get<double>(), c.frames * 0.02, 1e-3) << c.limit;
  }
}

TEST(Isekai, SameSeedSameEventLog) {
  TempFolder dir;
  auto run = [&](const std::string& name, const std::string& seed) {
    const std::string events = dir / name;
    // Each run its own fresh saves: the saves are inputs too (the first run writes rune files).
    const auto r = RunGame({"--headless", "--time-limit", "20", "--seed", seed, "--events", events,
                            "--data-dir", dir / (name + ".saves")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Storage::ReadAllText(events).value_or("");
  };
  const std::string first = run("a.jsonl", "42");
  EXPECT_NE(first, "");
  EXPECT_EQ(first, run("b.jsonl", "42"));
}

// A bare headless start plays full auto from the lobby: a hero and two different companions are
// picked at once, the hero walks into the portal and the run starts in a first-stage scene with
// that party, all within 30 s of game time.
TEST(Isekai, FullAutoLeavesTheLobbyForARunWithTheChosenParty) {
  for (const char* seed : {"1", "7"}) {
    SCOPED_TRACE(seed);
    TempFolder dir;
    const std::string events = dir / "run.jsonl";
    const auto r = RunGame({"--headless", "--time-limit", "40", "--seed", seed, "--events", events,
                            "--data-dir", dir / "saves"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto log = ReadEvents(events);
    std::string hero;
    std::vector<std::string> friends;
    nlohmann::json party, portal, start;
    for (const auto& e : log) {
      if (e["type"] == "pick" && e["role"] == "hero") hero = e["kind"];
      if (e["type"] == "pick" && e["role"] == "friend") friends.push_back(e["kind"]);
      if (e["type"] == "hero" && party.is_null()) party = e;
      if (e["type"] == "portal" && portal.is_null()) portal = e;
      if (e["type"] == "run_start" && start.is_null()) start = e;
    }
    ASSERT_FALSE(hero.empty()) << "a hero is picked";
    ASSERT_EQ(friends.size(), 2u) << "and two companions, once each";
    ASSERT_FALSE(party.is_null());
    EXPECT_EQ(party["kind"], hero);
    EXPECT_EQ(party["friends"], nlohmann::json(friends));
    ASSERT_FALSE(portal.is_null());
    EXPECT_EQ(portal["from"], 0);
    EXPECT_LT(portal["t"].get<double>(), 30.0) << "out of the lobby within 30 s";
    EXPECT_GE(portal["t"].get<double>(), party["t"].get<double>());
    const int stage = portal["to"];
    EXPECT_TRUE(stage == 1 || stage == 4 || stage == 5) << stage;
    ASSERT_FALSE(start.is_null());
    EXPECT_EQ(start["hero"], hero);
    EXPECT_EQ(start["friends"], nlohmann::json(friends));
    EXPECT_EQ(start["scene"], stage);
  }
}

// A whole run from a first-stage scene in full auto: the scene order of a run, the rooms in
// order with their wave sizes, the portal between maps, and the game-over that ends the process.
TEST(Isekai, AFullAutoRunPlaysToItsEnd) {
  TempFolder dir;
  const std::string events = dir / "run.jsonl";
  const auto r = RunGame({"--headless", "--scene", "4", "--seed", "3", "--hero", "GhostAcidClaw",
                          "--events", events, "--data-dir", dir / "saves"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto log = ReadEvents(events);
  int rooms = 0, scene = 4;
  std::vector<int> scenes = {4};
  bool over = false, tookRunes = false, savedRune = false;
  double overAt = 0.0;
  std::set<std::string> pieces;  // the room pieces' event types seen
  for (const auto& e : log) {
    if (e["type"] == "hazard" || e["type"] == "pickup" || e["type"] == "grass") {
      pieces.insert(e["type"].get<std::string>());
      EXPECT_TRUE(e["unit"].is_string() && !e["unit"].get<std::string>().empty()) << e;
      if (e["type"] == "hazard") {
        EXPECT_TRUE(e["kind"].is_string() && e["damage"].is_number()) << e;
      } else if (e["type"] == "pickup") {
        EXPECT_TRUE(e["kind"].is_string() && e["amount"].is_number()) << e;
      } else {
        EXPECT_TRUE(e["state"] == "hidden" || e["state"] == "seen") << e;
      }
    }
    if (over) {
      // The game-over screen follows: in full auto it saves one of the runes taken and leaves.
      if (e["type"] == "rune_save") savedRune = true;
      EXPECT_LE(e["t"].get<double>(), overAt + 10.0) << "the screen leaves the run in 8 s";
      continue;
    }
    if (e["type"] == "rune_take") tookRunes = true;
    if (e["type"] == "run_start") {
      EXPECT_EQ(e["hero"], "GhostAcidClaw");
      EXPECT_EQ(e["friends"].size(), 2u);
    } else if (e["type"] == "room_battle") {
      ++rooms;
      EXPECT_EQ(e["roomLvTotal"], rooms);
      EXPECT_EQ(e["roomLv"], (rooms - 1) % 4 + 1);
      if (e["scene"] != scene) scenes.push_back(scene = e["scene"].get<int>());
      const size_t size = e["kinds"].size();
      if (rooms <= 3) {
        EXPECT_EQ(size, static_cast<size_t>(rooms + 2)) << rooms;
      }
      if (rooms == 4 || rooms == 12 || rooms == 20) {
        EXPECT_EQ(size, 9u) << rooms;
      }
      if (rooms % 8 == 0) {
        EXPECT_EQ(size, 1u) << rooms;
      }
    } else if (e["type"] == "portal") {
      EXPECT_EQ(e["roomLvTotal"], rooms);
      EXPECT_EQ(e["to"] == "same", rooms % 8 == 4) << rooms;
    } else if (e["type"] == "game_over") {
      EXPECT_EQ(e["roomLvTotal"], rooms);
      EXPECT_EQ(e["clear"], rooms == 24);
      over = true;
      overAt = e["t"].get<double>();
    }
  }
  EXPECT_TRUE(over);
  EXPECT_EQ(savedRune, tookRunes);
  EXPECT_EQ(log.back()["type"], "end");
  EXPECT_EQ(log.back()["reason"], "game");
  EXPECT_GE(rooms, 9) << "the climb reaches the second stage";
  EXPECT_EQ(pieces, (std::set<std::string>{"grass", "hazard", "pickup"}))
      << "the rooms' hazards, pickups and grass act on the run";
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_TRUE(scenes[1] == 2 || scenes[1] == 6 || scenes[1] == 8) << scenes[1];
  if (scenes.size() > 2) {
    EXPECT_TRUE(scenes[2] == 3 || scenes[2] == 7) << scenes[2];
  }
  EXPECT_LE(scenes.size(), 3u);
}

TEST(Isekai, ARunRepeatsBySeed) {
  TempFolder dir;
  auto run = [&](const std::string& name) {
    const std::string events = dir / name;
    // Each run starts from no saves: the saves are part of what a run depends on.
    const auto r = RunGame({"--headless", "--scene", "1", "--time-limit", "60", "--seed", "9",
                            "--events", events, "--data-dir", dir / (name + ".saves")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Storage::ReadAllText(events).value_or("");
  };
  const std::string first = run("a.jsonl");
  EXPECT_NE(first.find("room_clear"), std::string::npos);
  EXPECT_EQ(first, run("b.jsonl"));
}

}  // namespace
}  // namespace app
