// The arena mode: every hero kind against five kinds of wave, run to an end without a crash;
// the same seed gives the same fight; unknown kinds are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "../platform/storage/temp_folder.h"
#include "platform/storage/storage.h"
#include "run_program.h"

namespace app {
namespace {

using engine::Storage;
using engine::testing::TempFolder;
using testing::RunGame;

const char* const kHeroes[] = {"RookieNight",   "DarkMage",           "GoblinArcher",
                               "GhostAcidClaw", "SkeletonPoisonMage", "SkeletonFireKing"};

struct Wave {
  const char* name;
  const char* enemies;
};
const Wave kWaves[] = {
    {"melee", "Wolf,Wolf,KingdomSwordman"},          {"ranged", "MummyHead,KingdomScout"},
    {"runaway", "FatGhostSoul,FatGhostSoul"},        {"ping-pong", "OneEyedBatDark,DarkTreant"},
    {"charge", "WerewolfHead,KingdomSpearman,Boar"},
};

TEST(Arena, EveryHeroFightsEveryKindOfWaveToAnEnd) {
  const std::regex result(
      R"(arena: (friends won|enemies won|undecided) at [0-9.]+ s of game time\n)"
      R"(arena: friends lost ([0-9]+) of ([0-9]+), enemies lost ([0-9]+) of ([0-9]+)\n)");
  for (const char* hero : kHeroes) {
    for (const Wave& wave : kWaves) {
      TempFolder dir;
      const auto r = RunGame({"--arena", "--headless", "--hero", hero, "--enemies", wave.enemies,
                              "--time-limit", "40", "--data-dir", dir / "saves"});
      const std::string label = std::string(hero) + " vs " + wave.name;
      ASSERT_EQ(r.exitCode, 0) << label << "\n" << r.err;
      std::smatch m;
      ASSERT_TRUE(std::regex_match(r.out, m, result)) << label << "\n" << r.out;
      EXPECT_GE(std::stoi(m[3]), 1) << label << ": the hero fought";
      EXPECT_EQ(std::stoi(m[5]), static_cast<int>(std::count(
                                     wave.enemies, wave.enemies + std::strlen(wave.enemies), ',')) +
                                     1)
          << label;
      EXPECT_NE(m[1], "undecided") << label << ": one side is gone within the limit";
      if (m[1] == "friends won") EXPECT_EQ(m[4], m[5]) << label << ": every enemy fell";
    }
  }
}

TEST(Arena, TheSameSeedGivesTheSameFight) {
  TempFolder dir;
  auto run = [&](const std::string& name) {
    const std::string events = dir / name;
    const auto r = RunGame({"--arena", "--headless", "--enemies", "Wolf,KingdomArcher,FatGhostSoul",
                            "--time-limit", "60", "--seed", "11", "--events", events, "--data-dir",
                            dir / "saves"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out + Storage::ReadAllText(events).value_or("");
  };
  const std::string first = run("a.jsonl");
  EXPECT_NE(first.find("\"type\":\"spawn\""), std::string::npos);
  EXPECT_NE(first.find("\"type\":\"cast\""), std::string::npos);
  EXPECT_NE(first.find("\"type\":\"target\""), std::string::npos);
  EXPECT_EQ(first, run("b.jsonl"));
}

TEST(Arena, AlliesTakeTheFieldBesideTheHero) {
  TempFolder dir;
  const auto r = RunGame(
      {"--arena", "--headless", "--allies", "KingdomSwordman,KingdomSwordman,Wolf", "--enemies",
       "Wolf", "--time-limit", "1", "--events", dir / "events.jsonl", "--data-dir", dir / "saves"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The hero, its two companions and the three allies.
  EXPECT_NE(r.out.find("friends lost 0 of 6,"), std::string::npos) << r.out;
  const std::string events = Storage::ReadAllText(dir / "events.jsonl").value_or("");
  EXPECT_NE(events.find(R"("unit":"KingdomSwordman#)"), std::string::npos);
}

TEST(Arena, UnknownKindsAreRefusedWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--hero", "Nobody"}, "'Nobody' is not a hero kind"},
      {{"--hero", "Wolf"}, "'Wolf' is not a hero kind"},
      {{"--enemies", "Wolf,Dragonfly"}, "unknown unit kind 'Dragonfly'"},
      {{"--friends", "DarkMage,Nope"}, "unknown unit kind 'Nope'"},
      {{"--allies", "Wolf,Ghost"}, "unknown unit kind 'Ghost'"},
      {{"--enemies", ""}, "no enemies"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    std::vector<std::string> args = {"--arena", "--headless", "--data-dir", dir / "saves"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace app
