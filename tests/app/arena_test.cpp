// The arena mode: every hero kind against five kinds of wave, run to an end without a crash,
// with every logged hit recomputed from its inputs and no armour broken beyond the strongest
// break; the same seed gives the same fight; unknown kinds are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../platform/storage/temp_folder.h"
#include "platform/storage/storage.h"
#include "run_program.h"
#include "support/event_lines.h"

namespace app {
namespace {

using engine::Storage;
using engine::testing::TempFolder;
using game::testing::ReadEvents;
using nlohmann::json;
using testing::RunGame;

// JSON numbers are held as doubles, so each value is narrowed to float before it enters the
// arithmetic or a comparison.
float F(const json& value) {
  return value.get<float>();
}

// The damage law written out from its rules, in 32-bit floats, from one `damage` line's inputs:
// the hit points it takes (or gives) and the victim's hit points after it.
struct Recomputed {
  int amount;
  int hpAfter;
};
// Critical multiplier first, then armour, then damage reduction, and truncation last; another
// order would give other whole numbers. With raw 100, no critical, armour 10, no break and no
// reduction, the armour step takes 100 x 0.6 / 1.6 = 37.5 and the 62.5 left becomes 62.
Recomputed Recompute(const json& hit) {
  constexpr float kArmorPara = 0.06f, kArmorBreakdPara = 0.3f;
  const std::string type = hit["damageType"];
  const bool dodged = hit["dodged"];
  float d = F(hit["raw"]);
  // Self damage and healing skip both armour and reduction. Types other than the two attack types
  // skip only the critical and armour step and still meet the reduction below.
  if (type != "self" && type != "heal") {
    if ((type == "attack" || type == "attackAftershock") && !dodged) {
      if (hit["critical"]) d *= F(hit["critDamage"]);
      float e = 0.0f;
      if (hit["attacker"] != "") {
        const float broken = F(hit["attackerArmorBreak"]);
        // The attacker's break works twice: as a share of the armour and as a flat, truncated
        // amount. A break of 0.3 against armour 20 leaves 0.7 x 20 - 10 = 4.
        const float flat = std::trunc(broken * 10.0f / kArmorBreakdPara);
        e = (1.0f - broken) * static_cast<float>(hit["victimArmor"].get<int>()) - flat;
      }
      // The absolute value keeps the divisor at 1 or more, so negative effective armour raises the
      // damage instead of upsetting the division: e = -10 turns 100 into 137.5.
      d = d - d * (e * kArmorPara) / (1.0f + std::fabs(e) * kArmorPara);
    }
    const float reduction = F(hit["damageReduction"]);
    // A reduction of 1 or more cancels the hit entirely; anything less leaves at least 1 point, so
    // 5 damage reduced by 0.9 still counts as 1.
    d = reduction >= 1.0f ? 0.0f : std::max(d * (1.0f - reduction), 1.0f);
  }
  // The cast drops the fraction and does not round, which is why it comes only after every float
  // step.
  const int n = static_cast<int>(d);
  const int before = hit["hpBefore"];
  // This comes before the other returns because a dodged hit has gone through the reduction above
  // and may hold an amount of 1 or more by now.
  if (dodged) return {0, before};
  if (type == "heal") return {n, std::min(before + n, hit["hpMax"].get<int>())};
  // Not clamped at zero: a hit of 50 on 20 hit points is expected to log -30.
  return {n, before - n};
}

// Every hit of the log recomputed; returns how many there were.
int CheckEveryHit(const std::vector<json>& events, const std::string& label) {
  int hits = 0;
  for (const json& e : events) {
    if (e["type"] != "damage") continue;
    ++hits;
    const Recomputed r = Recompute(e);
    EXPECT_EQ(e["amount"], r.amount) << label << ": " << e.dump();
    EXPECT_EQ(e["hpAfter"], r.hpAfter) << label << ": " << e.dump();
    // The amount that arrived must equal the amount sent, exactly; the recomputation above starts
    // from raw alone and would not notice a difference between the two.
    EXPECT_EQ(F(e["viaAmount"]), F(e["raw"])) << label << ": lost on the way: " << e.dump();
  }
  return hits;
}

// No unit's armour falls further below its armour before the first break than the strongest
// single break it received.
void CheckArmourBreaks(const std::vector<json>& events, const std::string& label) {
  // Start is the armour before the unit's first logged break, strongest the largest size of a
  // single break value on it.
  struct Unit {
    int start = 0;
    float strongest = 0.0f;
  };
  std::map<std::string, Unit> broken;
  for (const json& e : events) {
    if (e["type"] != "armorBreak") continue;
    // Subtracting the running total undoes the breaks in force: armour -30 with a total of -40
    // gives a start of 10.
    const int start = e["armor"].get<int>() - e["total"].get<int>();
    // try_emplace keeps the entry of the first event, so every later event of the same unit is
    // compared with that first start.
    auto [at, first] = broken.try_emplace(e["unit"].get<std::string>(), Unit{start, 0.0f});
    EXPECT_EQ(start, at->second.start) << label << ": the armour moved besides the break";
    at->second.strongest = std::max(at->second.strongest, std::fabs(F(e["value"])));
  }
  // A second pass, because the bound needs the strongest break of the whole log, which is known
  // only once the first pass is done.
  for (const json& e : events) {
    const bool hit = e["type"] == "damage";
    if (!hit && e["type"] != "armorBreak") continue;
    const auto found = broken.find(e[hit ? "victim" : "unit"].get<std::string>());
    // Units without any break event have no start to compare with.
    if (found == broken.end()) continue;
    const int armour = e[hit ? "victimArmor" : "armor"];
    // With a start of 10 and breaks of 15 and 40 the floor is 10 - 40 = -30; breaks that added up
    // would reach -45 and fail here.
    EXPECT_GE(armour, found->second.start - static_cast<int>(found->second.strongest))
        << label << ": " << e.dump();
  }
}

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
  // The -1 marks a count that was not read, as no real count is negative.
  int friendsLost = -1, friendsFielded = -1, enemiesLost = -1, enemiesFielded = -1;
};

// Strict on purpose: the first line must have the exact head, tail and one of three outcomes, and
// nothing may follow the second line. In "arena: friends won at 12 s of game time" the winner is
// the text between the head and " at ".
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
  // %n stores how many characters were consumed and does not count towards the 4 conversions;
  // comparing it with the length rejects extra output after the counts.
  int used = 0;
  return std::sscanf(second.c_str(), "arena: friends lost %d of %d, enemies lost %d of %d\n%n",
                     &r.friendsLost, &r.friendsFielded, &r.enemiesLost, &r.enemiesFielded,
                     &used) == 4 &&
         static_cast<size_t>(used) == second.size();
}

TEST(Arena, EveryHeroFightsEveryKindOfWaveToAnEnd) {
  for (const char* hero : kHeroes) {
    for (const Wave& wave : kWaves) {
      // A new folder for each fight, so no saves or log carry over from the one before.
      TempFolder dir;
      const auto r = RunGame({"--arena", "--headless", "--hero", hero, "--enemies", wave.enemies,
                              "--time-limit", "40", "--data-dir", dir / "saves", "--events",
                              dir / "events.jsonl"});
      const std::string label = std::string(hero) + " vs " + wave.name;
      ASSERT_EQ(r.exitCode, 0) << label << "\n" << r.err;
      const std::vector<json> events = ReadEvents(dir / "events.jsonl");
      // Without this a log with no damage lines would pass, since there would be nothing to
      // recompute.
      EXPECT_GT(CheckEveryHit(events, label), 0) << label;
      CheckArmourBreaks(events, label);
      Result m;
      ASSERT_TRUE(ParseResult(r.out, m)) << label << "\n" << r.out;
      EXPECT_GE(m.friendsFielded, 1) << label << ": the hero fought";
      // The expected number of enemies is the commas plus one: "Wolf,Wolf,KingdomSwordman" has two
      // commas and fields three.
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

// The stance's shock wave breaks armour by 15, the acid pool by 40 every second it stands: when
// both meet on one unit, its armour still falls by 40 at most.
TEST(Arena, BreaksOfBothStrengthsOnOneUnitTakeOnlyTheStrongest) {
  // Counts the units, over all seeds, that received both strengths in either order. One is enough;
  // it shows that the armour check really met the mixed case.
  int mixed = 0;
  for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
    TempFolder dir;
    const auto r =
        RunGame({"--arena", "--headless", "--seed", seed, "--hero", "RookieNight", "--friends",
                 "GhostAcidClaw,GhostAcidClaw", "--enemies", "SkeletonFireKing", "--time-limit",
                 "60", "--data-dir", dir / "saves", "--events", dir / "events.jsonl"});
    const std::string label = std::string("seed ") + seed;
    ASSERT_EQ(r.exitCode, 0) << label << "\n" << r.err;
    const std::vector<json> events = ReadEvents(dir / "events.jsonl");
    CheckEveryHit(events, label);
    CheckArmourBreaks(events, label);
    std::map<std::string, std::vector<float>> strengths;
    for (const json& e : events) {
      // Only events that lower the armour are collected.
      if (e["type"] == "armorBreak" && e["change"] < 0)
        strengths[e["unit"]].push_back(F(e["value"]));
    }
    for (const auto& [unit, values] : strengths) {
      // Exact float comparison works here because -15 and -40 are whole numbers that a float holds
      // exactly.
      mixed += std::count(values.begin(), values.end(), -15.0f) > 0 &&
               std::count(values.begin(), values.end(), -40.0f) > 0;
    }
  }
  EXPECT_GT(mixed, 0) << "some fight broke one unit's armour by 15 and then by 40";
}

TEST(Arena, TheSameSeedGivesTheSameFight) {
  TempFolder dir;
  auto run = [&](const std::string& name) {
    const std::string events = dir / name;
    const auto r = RunGame({"--arena", "--headless", "--enemies", "Wolf,KingdomArcher,FatGhostSoul",
                            "--time-limit", "60", "--seed", "11", "--events", events, "--data-dir",
                            dir / "saves"});
    // A lambda that returns a value cannot use ASSERT, so a failed run is recorded and the
    // comparison still goes ahead.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out + Storage::ReadAllText(events).value_or("");
  };
  const std::string first = run("a.jsonl");
  // An unreadable log becomes an empty string, and two of those would compare equal; requiring
  // these event types first proves that there is a fight to compare.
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
  // The only enemy is a Wolf, so a KingdomSwordman in the log can only come from the allies.
  EXPECT_NE(events.find(R"("unit":"KingdomSwordman#)"), std::string::npos);
}

TEST(Arena, UnknownKindsAreRefusedWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Wolf is a valid unit kind elsewhere in these tests but not a hero, so the hero flag is checked
  // against a narrower list.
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

namespace app {
namespace {

TEST(Arena, TheProfileSplitsEveryFrameByPart) {
  TempFolder dir;
  const auto r = RunGame({"--arena", "--headless", "--time-limit", "2", "--data-dir", dir / "saves",
                          "--profile", dir / "profile.jsonl"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<json> frames = ReadEvents(dir / "profile.jsonl");
  ASSERT_EQ(frames.size(), 100u) << "one line a frame over 2 s of 0.02 s frames";
  const char* const parts[] = {"physics",   "navigation", "behaviours", "scheduler",
                               "animation", "render",     "other"};
  // Summed over the run, because a single frame may spend no measurable time in a part.
  double physics = 0.0, navigation = 0.0, scheduler = 0.0, render = 0.0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const json& f = frames[i];
    EXPECT_EQ(f["frame"], i + 1);
    EXPECT_NEAR(f["t"].get<double>(), 0.02 * static_cast<double>(i + 1), 1e-6);
    double sum = 0.0;
    for (const char* part : parts) {
      // Must stop the test when a part is absent: reading a missing key of a const json object is
      // undefined.
      ASSERT_TRUE(f.contains(part)) << f;
      EXPECT_GE(f[part].get<double>(), 0.0);
      sum += f[part].get<double>();
    }
    // The parts have to account for the whole frame, within a small tolerance for rounding.
    EXPECT_NEAR(f["total"].get<double>(), sum, 1e-3) << f;
    physics += f["physics"].get<double>();
    navigation += f["navigation"].get<double>();
    scheduler += f["scheduler"].get<double>();
    render += f["render"].get<double>();
  }
  // A fight moves volumes, agents and AI every step; headless, nothing is drawn.
  EXPECT_GT(physics, 0.0);
  EXPECT_GT(navigation, 0.0);
  EXPECT_GT(scheduler, 0.0);
  // No frame's share is negative, so a sum of exactly zero means every frame logged zero for
  // rendering.
  EXPECT_EQ(render, 0.0);
}

}  // namespace
}  // namespace app
