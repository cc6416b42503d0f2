// The arena mode: every hero kind against five kinds of wave, run to an end without a crash;
// the same seed gives the same fight; unknown kinds are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// The program's two result lines.
struct Result {
  std::string winner;  // "friends won", "enemies won" or "undecided"
  int friendsLost = -1, friendsFielded = -1, enemiesLost = -1, enemiesFielded = -1;
};

bool ParseResult(const std::string& out, Result& r) {
  const size_t lineEnd = out.find('\n');
  const std::string first = out.substr(0, lineEnd);
  const std::string second = lineEnd == std::string::npos ? "" : out.substr(lineEnd + 1);
  const std::string head = "arena: ", tail = " s of game time";
  const size_t at = first.find(" at ");
  if (first.rfind(head, 0) != 0 || at == std::string::npos || first.size() < tail.size() ||
      first.compare(first.size() - tail.size(), tail.size(), tail) != 0) {
    return false;
  }
  r.winner = first.substr(head.size(), at - head.size());
  if (r.winner != "friends won" && r.winner != "enemies won" && r.winner != "undecided") {
    return false;
  }
  int used = 0;
  return std::sscanf(second.c_str(), "arena: friends lost %d of %d, enemies lost %d of %d\n%n",
                     &r.friendsLost, &r.friendsFielded, &r.enemiesLost, &r.enemiesFielded,
                     &used) == 4 &&
         static_cast<size_t>(used) == second.size();
}

TEST(Arena, EveryHeroFightsEveryKindOfWaveToAnEnd) {
  for (const char* hero : kHeroes) {
    for (const Wave& wave : kWaves) {
      TempFolder dir;
      const auto r = RunGame({"--arena", "--headless", "--hero", hero, "--enemies", wave.enemies,
                              "--time-limit", "40", "--data-dir", dir / "saves"});
      const std::string label = std::string(hero) + " vs " + wave.name;
      ASSERT_EQ(r.exitCode, 0) << label << "\n" << r.err;
      Result m;
      ASSERT_TRUE(ParseResult(r.out, m)) << label << "\n" << r.out;
      EXPECT_GE(m.friendsFielded, 1) << label << ": the hero fought";
      EXPECT_EQ(m.enemiesFielded,
                static_cast<int>(
                    std::count(wave.enemies, wave.enemies + std::strlen(wave.enemies), ',')) +
                    1)
          << label;
      EXPECT_NE(m.winner, "undecided") << label << ": one side is gone within the limit";
      if (m.winner == "friends won") {
        EXPECT_EQ(m.enemiesLost, m.enemiesFielded) << label << ": every enemy fell";
      }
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
