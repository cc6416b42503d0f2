// Runes over whole headless runs: a full-auto run takes runes at the offer points of the run,
// each taking shows in the hero's statistics, one rune is saved at its end, and the next run of
// the same hero (same data folder) starts with it among its presets.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "support/event_lines.h"

namespace app {
namespace {

using engine::Storage;
using engine::testing::TempFolder;
using testing::RunGame;

// A whole run's log is larger than the cap of data files: read it as a stream.
using game::testing::ReadEvents;

// The statistic a rune kind raises and the step of a level (the level rule of those kinds);
// only statistics nothing else in a run changes.
struct StatRune {
  const char* field;
  int step, strongFrom, strongStep;
};
const std::map<int, StatRune>& StatRunes() {
  static const std::map<int, StatRune> kinds = {
      {2, {"magic", 100, 4, 200}},   {3, {"hpMax", 100, 4, 200}},   {7, {"restoreHp", 40, 0, 0}},
      {12, {"restoreMp", 20, 0, 0}}, {17, {"attackSuck", 3, 0, 0}},
  };
  return kinds;
}

// The room offers of a run: the battles of rooms 1, 8, 16, 24 and of every map's third room,
// and the end of maps 1 to 5.
bool AnOfferPoint(const std::string& source, int room) {
  if (source == "room") return room == 1 || room == 8 || room == 16 || room == 24 || room % 4 == 3;
  if (source == "map") return room % 4 == 0 && room <= 20;
  return source == "crystal";
}

TEST(RuneRun, ARunTakesRunesSavesOneAndTheNextRunStartsWithIt) {
  TempFolder dir;
  const std::string saves = dir / "saves";
  const std::vector<std::string> args = {"--headless", "--scene",  "1",          "--seed", "3",
                                         "--hero",     "DarkMage", "--data-dir", saves};
  auto withLog = [&](const std::string& name) {
    std::vector<std::string> a = args;
    a.push_back("--events");
    a.push_back(dir / name);
    return a;
  };
  const auto first = RunGame(withLog("first.jsonl"));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto log = ReadEvents(dir / "first.jsonl");

  ASSERT_FALSE(log.empty());
  int offers = 0, takes = 0;
  std::set<int> taken;
  nlohmann::json lastStats, open;  // the hero's last statistics; the offer waiting to be taken
  bool over = false;
  nlohmann::json saved;
  for (size_t i = 0; i < log.size(); ++i) {
    const nlohmann::json& e = log[i];
    const std::string type = e["type"];
    if (type == "rune_presets" && offers == 0) {
      EXPECT_EQ(e["hero"], "DarkMage");
      EXPECT_EQ(e["firstPlay"], true) << "a new data folder is a first play";
    } else if (type == "rune_offer") {
      ++offers;
      EXPECT_TRUE(AnOfferPoint(e["source"], e["roomLvTotal"])) << e.dump();
      EXPECT_EQ(e["kinds"].size(), 3u) << e.dump();
      EXPECT_EQ(std::set<int>(e["kinds"].begin(), e["kinds"].end()).size(), e["kinds"].size());
      EXPECT_TRUE(open.is_null()) << "an offer is taken before the next: " << e.dump();
      open = e;
      if (offers == 1) {
        EXPECT_EQ(e["roomLvTotal"], 1);
      }
    } else if (type == "rune_take") {
      ++takes;
      const int kind = e["kind"];
      taken.insert(kind);
      if (e["source"] == "offer") {
        ASSERT_FALSE(open.is_null()) << e.dump();
        bool offered = false;
        for (size_t k = 0; k < open["kinds"].size(); ++k) {
          if (open["kinds"][k] == kind) {
            offered = true;
            EXPECT_EQ(open["levels"][k], e["level"]) << "the level the offer showed";
          }
        }
        EXPECT_TRUE(offered) << e.dump();
        open = nullptr;
      }
      // The hero's statistics follow at once, and show what the rune changed.
      ASSERT_LT(i + 1, log.size());
      const nlohmann::json& stats = log[i + 1];
      ASSERT_EQ(stats["type"], "hero_stats");
      const auto stat = StatRunes().find(kind);
      if (stat != StatRunes().end() && !lastStats.is_null()) {
        const StatRune& r = stat->second;
        const int level = e["level"];
        const int step = r.strongFrom != 0 && level >= r.strongFrom ? r.strongStep : r.step;
        EXPECT_EQ(stats[r.field].get<int>() - lastStats[r.field].get<int>(), step) << e.dump();
      }
      lastStats = stats;
    } else if (type == "game_over") {
      over = true;
    } else if (type == "rune_save") {
      EXPECT_TRUE(over) << "saved at the end of the run";
      saved = e;
    }
  }
  EXPECT_GE(offers, 2);
  EXPECT_GE(takes, offers) << "every offer taken (presets too)";
  ASSERT_TRUE(over);
  ASSERT_FALSE(saved.is_null()) << "full auto saves one of the runes taken";
  EXPECT_EQ(saved["file"], "RuneDarkMage.json");
  EXPECT_EQ(saved["written"], true);
  EXPECT_EQ(taken.count(saved["kind"].get<int>()), 1u);
  EXPECT_EQ(log.back()["type"], "end");

  // The next run of the hero shows the saved rune among its presets.
  const auto second = RunGame(withLog("second.jsonl"));
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto next = ReadEvents(dir / "second.jsonl");
  const auto presets = std::find_if(next.begin(), next.end(), [](const nlohmann::json& e) {
    return e["type"] == "rune_presets";
  });
  ASSERT_NE(presets, next.end());
  EXPECT_EQ((*presets)["firstPlay"], false);
  EXPECT_EQ((*presets)["kinds"][saved["slot"].get<int>()], saved["kind"]);
}

}  // namespace
}  // namespace app
