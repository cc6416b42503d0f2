// The program against hostile surroundings: a broken data folder, an event log that cannot be
// written, Ctrl-C at any moment, leftovers of a killed save.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "run_program.h"
#include "support/event_lines.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Storage;
using engine::testing::TempFolder;
using testing::Kinds;
using testing::RunGame;

// A copy of the game's data folder made of links: real folders, each file a link to the
// shipped one, so a test can put anything in one file's place without copying the rest.
void LinkFarm(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path target = to / entry.path().filename();
    if (entry.is_directory()) {
      LinkFarm(entry.path(), target);
    } else if (entry.path().extension() == ".json") {
      fs::create_symlink(entry.path(), target);
    }
  }
}

TEST(BadInput, WhateverStandsInADataFilesPlaceStopsTheStartNamingIt) {
  struct Case {
    const char* entry;
    std::function<void(const fs::path&)> make;
    bool lobbyReadsIt = true;  // records are read when a scene first needs them
  };
  const std::vector<Case> cases = {
      {"physics.json", [](const fs::path& p) { fs::create_directory(p); }},
      {"templates/units/Wolf.json", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
      {"clips/Unit.json", [](const fs::path& p) { fs::create_symlink(p, p); }},
      {"animators/Unit.json", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"GameConf.json", [](const fs::path& p) { fs::create_directory(p); }, false},
      {"templates/units/Wolf.json",
       [](const fs::path& p) {
         std::string text = *Storage::ReadAllText(GAME_DATA_DIR "/templates/units/Wolf.json");
         text.replace(text.find("\"hpIn\""), 6, "\"hpInn\"");
         Storage::WriteAllText(p, text);
       }},
      {"templates/units/Wolf.json",
       [](const fs::path& p) {
         std::string text = *Storage::ReadAllText(GAME_DATA_DIR "/templates/units/Wolf.json");
         const size_t at = text.find("\"hpIn\"");
         text.replace(at, text.find(',', at) - at, "\"hpIn\": 2147483647");
         Storage::WriteAllText(p, text);
       }},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const fs::path content = fs::path(dir.Path()) / "data";
    LinkFarm(GAME_DATA_DIR, content);
    fs::remove(content / c.entry);
    c.make(content / c.entry);
    for (const char* mode : {"--headless", "--arena"}) {
      if (std::string(mode) == "--headless" && !c.lobbyReadsIt) continue;
      std::vector<std::string> args = {"--headless",     "--time-limit", "1",          "--content",
                                       content.string(), "--data-dir",   dir / "saves"};
      if (std::string(mode) == "--arena") args.push_back("--arena");
      const auto r = RunGame(args);
      EXPECT_EQ(r.exitCode, 1) << c.entry << " " << mode << "\n" << r.err;
      EXPECT_NE(r.err.find(c.entry), std::string::npos) << r.err;
    }
  }
}

TEST(BadInput, AnEventLogThatCannotBeWrittenEndsTheRunWithExitOne) {
  for (const std::vector<std::string>& mode : {std::vector<std::string>{"--headless"},
                                               std::vector<std::string>{"--arena", "--headless"}}) {
    TempFolder dir;
    std::vector<std::string> args = {"--time-limit", "2",          "--events",
                                     "/dev/full",    "--data-dir", dir / "saves"};
    args.insert(args.begin(), mode.begin(), mode.end());
    const auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 1) << mode.back() << r.err;
    EXPECT_NE(r.err.find("cannot write the event log /dev/full"), std::string::npos) << r.err;
  }
}

// Ctrl-C, whenever it comes, ends the run like the game's own end: the summary, the closing end
// event, whole lines only, and exit code 130.
TEST(BadInput, CtrlCEndsWithTheSummaryAndACompleteLog) {
  struct Case {
    std::vector<std::string> args;
    const char* summary;
  };
  const std::vector<Case> cases = {
      {{"--headless"}, "isekai: run ended (interrupted"},
      // A slow fight, so that the later interruption comes while it runs.
      {{"--arena", "--headless", "--allies", Kinds("GolemRock", 40), "--enemies",
        Kinds("GolemRock", 40)},
       "arena: "},
  };
  for (const Case& c : cases) {
    for (const int after : {300, 1500}) {  // during loading, and while running
      TempFolder dir;
      const std::string events = dir / "events.jsonl";
      std::vector<std::string> args = c.args;
      for (const std::string a :
           {"--time-limit", "100000", "--events", events.c_str(), "--data-dir", ""}) {
        args.push_back(a);
      }
      args.back() = dir / "saves";
      const auto r = RunGame(args, std::chrono::milliseconds(after));
      EXPECT_EQ(r.exitCode, 130) << c.args[0] << " after " << after << " ms\n" << r.err;
      EXPECT_NE(r.out.find(c.summary), std::string::npos) << r.out;
      const std::string text = Storage::ReadAllText(events).value_or("");
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.back(), '\n') << "a torn last line";
      const auto log = game::testing::ReadEvents(events);  // a torn line fails the reading
      ASSERT_FALSE(log.empty());
      EXPECT_EQ(log.back()["type"], "end");
      EXPECT_EQ(log.back()["reason"], "interrupted");
    }
  }
}

TEST(BadInput, TemporariesOfAKilledSaveAreRemovedAtStartUp) {
  TempFolder dir;
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string saves = dir / "saves";
  ASSERT_TRUE(Storage::CreateDirectory(saves + "/Rune"));
  const std::string stale = saves + "/Rune/RuneWolf.json.tmp" + std::to_string(gone);
  ASSERT_TRUE(Storage::WriteAllText(stale, "{\"npcName\""));
  ASSERT_TRUE(Storage::WriteAllText(saves + "/Rune/RuneWolf.json", "{}"));
  const auto r = RunGame({"--headless", "--time-limit", "0.02", "--data-dir", saves});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(Storage::EntryExists(stale));
  EXPECT_TRUE(Storage::FileExists(saves + "/Rune/RuneWolf.json"));
}

// The seed is read as the decimal number it shows: 010 is ten, as in the fight it seeds.
TEST(BadInput, SeedsAreDecimal) {
  TempFolder dir;
  auto fight = [&](const char* seed) {
    const std::string events = dir / (std::string("seed") + seed);
    const auto r = RunGame({"--arena", "--headless", "--seed", seed, "--time-limit", "4",
                            "--events", events, "--data-dir", dir / "saves"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Storage::ReadAllText(events).value_or("");
  };
  const std::string ten = fight("10");
  EXPECT_EQ(fight("010"), ten);
  EXPECT_NE(fight("8"), ten);
}

}  // namespace
}  // namespace app
