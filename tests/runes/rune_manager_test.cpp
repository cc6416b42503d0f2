// The rune manager: presets of a first play and of a saved file, the repair of wrong section
// lengths, counts, the offer pool and its draws, the save slots, the file written byte for byte,
// and bad files and folders.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "rune_fixture.h"
#include "runes/rune_modal.h"
#include "runes/rune_views.h"

namespace game::testing {
namespace {

// The file of a hero with magic arrow in the start slot and life drain by attacks in the
// second middle slot, as the game writes it.
const char* const kExampleFile = R"({
    "npcName": 0,
    "StartRunes": [
        {
            "name": 27
        }
    ],
    "MiddleRunes": [
        {
            "name": 0
        },
        {
            "name": 17
        },
        {
            "name": 0
        }
    ],
    "LaterRunes": [
        {
            "name": 0
        },
        {
            "name": 0
        },
        {
            "name": 0
        },
        {
            "name": 0
        },
        {
            "name": 0
        }
    ]
})";

// The nine saved kinds of a file's record, in global slot order (-1 for a missing slot).
std::vector<int> SlotsOf(const RuneNpcList& record) {
  std::vector<int> kinds;
  for (int i = 0; i < kSavedSlots; ++i) {
    const RuneNpc* slot = record.Slot(i);
    kinds.push_back(slot ? static_cast<int>(slot->name) : -1);
  }
  return kinds;
}

// A save file's text from its three sections.
std::string FileOf(const std::vector<int>& start, const std::vector<int>& middle,
                   const std::vector<int>& later) {
  auto section = [](const std::vector<int>& kinds) {
    std::string s = "[";
    for (size_t i = 0; i < kinds.size(); ++i) {
      s += (i ? ", " : "") + std::string("{\"name\": ") + std::to_string(kinds[i]) + "}";
    }
    return s + "]";
  };
  return "{\"npcName\": 0, \"StartRunes\": " + section(start) +
         ", \"MiddleRunes\": " + section(middle) + ", \"LaterRunes\": " + section(later) + "}";
}

class RuneManagerTest : public RuneTest {
 protected:
  // A later program start: the rune folder is there already.
  void LaterStart() { std::filesystem::create_directories(RuneFolder()); }
  void SaveFor(const std::string& kind, const std::string& text) {
    LaterStart();
    WriteFile(SaveFile(kind), text);
  }
  RuneInBattlePosManger& Bar() {
    RuneInBattlePosManger* bar = runes->screens.Bar();
    EXPECT_NE(bar, nullptr);
    return *bar;
  }
  // The kinds shown in the nine preset slots (0 for a cleared slot) and their levels.
  std::vector<int> PresetKinds() {
    std::vector<int> kinds;
    for (int i = 0; i < kSavedSlots; ++i) {
      const RunesRef r = Bar().GetPresetRune(i);
      kinds.push_back(r ? static_cast<int>(r->name) : 0);
    }
    return kinds;
  }
  std::vector<int> PresetCounts() {
    std::vector<int> counts;
    for (int i = 0; i < kSavedSlots; ++i) {
      const RunesRef r = Bar().GetPresetRune(i);
      counts.push_back(r ? r->count : 0);
    }
    return counts;
  }
  bool Offered(RuneName name) const {
    return std::any_of(runes->dicRunesCanAdd.begin(), runes->dicRunesCanAdd.end(),
                       [&](const RunesRef& r) { return r->name == name; });
  }
};

TEST_F(RuneManagerTest, TheFirstPlayGivesEveryHeroTheSameNinePresets) {
  // A file that would say otherwise is ignored on a first play.
  MakeHero("RookieNight");
  EXPECT_TRUE(runes->isFirstPlay);
  EXPECT_EQ(runes->gotRunesCount, 0);
  EXPECT_FALSE(runes->CheckRuneFull());
  const std::vector<int> presets = {27, 26, 17, 28, 29, 27, 36, 37, 38};
  EXPECT_EQ(PresetKinds(), presets);
  EXPECT_EQ(PresetCounts(), (std::vector<int>{1, 1, 1, 1, 1, 2, 1, 1, 1}));
  EXPECT_EQ(runes->RunesCount[RuneName::マジックアロー], 2);
  // The hero's file is written all the same, and a save at the end of the run goes into it.
  ASSERT_TRUE(std::filesystem::exists(SaveFile("RookieNight")));
  WriteFile(SaveFile("DarkMage"), FileOf({1}, {1, 1, 1}, {1, 1, 1, 1, 1}));
  MakeHero("DarkMage");
  EXPECT_EQ(PresetKinds(), presets);
  runes->AdSaveHeroRune(RuneNpc{RuneName::魔力}, 2);
  EXPECT_EQ(ReadFile(SaveFile("DarkMage")), RuneSaveText(runes->HeroRunes));
  EXPECT_EQ(runes->HeroRunes.MiddleRunes[1].name, RuneName::魔力);
  // The first-run boost went to the hero with the set-up.
  EXPECT_EQ(hero->attack, hero->attackIn + hero->attackLv * hero->lv + 50);
}

TEST_F(RuneManagerTest, ANeverPlayedHeroAfterALaterStartStartsWithNineEmptySlots) {
  LaterStart();
  MakeHero("GoblinArcher");
  EXPECT_FALSE(runes->isFirstPlay);
  EXPECT_EQ(runes->gotRunesCount, 9);
  EXPECT_TRUE(runes->CheckRuneFull());
  EXPECT_EQ(PresetKinds(), std::vector<int>(9, 0));
  const std::optional<RuneNpcList> written = ParseRuneSave(ReadFile(SaveFile("GoblinArcher")));
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->HasSlotCounts());
  EXPECT_EQ(SlotsOf(*written), std::vector<int>(9, 0));
  // Without the boost: the hero keeps its own attack.
  EXPECT_EQ(hero->attack, hero->attackIn + hero->attackLv * hero->lv);
}

TEST_F(RuneManagerTest, WrongSectionLengthsAreRepairedAndWrittenBack) {
  struct Row {
    std::string file;
    std::vector<int> slots;
    bool rewritten;
  };
  const Row rows[] = {
      {FileOf({5}, {1, 2, 3}, {4, 6, 7, 8, 9}), {5, 1, 2, 3, 4, 6, 7, 8, 9}, false},
      {FileOf({5, 6}, {1, 2, 3, 4}, {7, 8, 9, 10, 11, 12}), {5, 1, 2, 3, 7, 8, 9, 10, 11}, true},
      {FileOf({}, {2}, {}), {0, 2, 0, 0, 0, 0, 0, 0, 0}, true},
      {"{\"StartRunes\": [{\"name\": 3}]}", {3, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {FileOf({0}, {0, 0, 0}, {0, 0, 0, 0, 0}), std::vector<int>(9, 0), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    SaveFor("RookieNight", r.file);
    MakeHero();
    EXPECT_EQ(SlotsOf(runes->HeroRunes), r.slots);
    const std::string now = ReadFile(SaveFile("RookieNight"));
    EXPECT_EQ(now != r.file, r.rewritten);
    if (r.rewritten) {
      EXPECT_EQ(now, RuneSaveText(runes->HeroRunes));
    }
    std::vector<int> shown;
    for (int kind : r.slots) shown.push_back(kind);
    EXPECT_EQ(PresetKinds(), shown);
  }
}

TEST_F(RuneManagerTest, SavedKindsCountAndKindsAtTheirMaximumAreNeverOffered) {
  // Life drain by attacks (max 2) saved twice, casting speed (max 1) once, magic once.
  SaveFor("RookieNight", FileOf({17}, {14, 0, 17}, {2, 0, 0, 0, 0}));
  MakeHero();
  EXPECT_EQ(runes->RunesCount[RuneName::攻撃吸血], 2);
  EXPECT_EQ(Bar().GetPresetRune(3)->count, 2);
  EXPECT_EQ(Bar().GetPresetRune(0)->count, 1);
  EXPECT_FALSE(Offered(RuneName::攻撃吸血));
  EXPECT_FALSE(Offered(RuneName::詠唱速度));
  EXPECT_TRUE(Offered(RuneName::魔力));
  EXPECT_EQ(runes->dicRunesCanAdd.size(), 36u);
  // The pool holds the catalogue's own records, in the dictionary's order.
  EXPECT_EQ(runes->dicRunesCanAdd.front(), Record(RuneName::攻撃力));
  EXPECT_EQ(runes->dicRunesCanAdd.back()->name, RuneName::サンダーボルト);
}

TEST_F(RuneManagerTest, DrawsNeverRepeatAndShowTheLevelTheyWillHave) {
  LaterStart();
  MakeHero();
  runes->dicRunesCanAdd = {Record(RuneName::攻撃力), Record(RuneName::魔力),
                           Record(RuneName::マナ)};
  runes->getRunesCount[RuneName::魔力] = 2;
  std::set<RuneName> drawn;
  for (int i = 0; i < 2; ++i) {
    const RunesRef offer = runes->GetRuneByRandomInBattle();
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(offer, Record(offer->name)) << "an offer is a copy";
    EXPECT_EQ(offer->count, offer->name == RuneName::魔力 ? 3 : 1);
    drawn.insert(offer->name);
  }
  EXPECT_EQ(drawn.size(), 2u);
  ASSERT_EQ(runes->dicRunesCanAdd.size(), 1u);
  EXPECT_EQ(drawn.count(runes->dicRunesCanAdd[0]->name), 0u);
  EXPECT_NE(runes->GetRuneByRandomInBattle(), nullptr);
  EXPECT_EQ(runes->GetRuneByRandomInBattle(), nullptr) << "an empty pool gives no offer";
}

TEST_F(RuneManagerTest, SaveSlotsByGlobalNumberAndTheFirstEmptyOne) {
  SaveFor("RookieNight", FileOf({1}, {2, 3, 0}, {4, 5, 6, 7, 8}));
  MakeHero();
  EXPECT_EQ(runes->GetSaveRuneIndex(), 3);
  runes->AdSaveHeroRune(RuneNpc{RuneName::生贄}, 3);
  EXPECT_EQ(runes->GetSaveRuneIndex(), 0);
  runes->AdSaveHeroRune(RuneNpc{RuneName::蘇生}, 4);
  EXPECT_EQ(runes->HeroRunes.LaterRunes[0].name, RuneName::蘇生);
  runes->AdSaveHeroRune(RuneNpc{RuneName::蘇生}, 9);  // no such slot: nothing stored
  const std::optional<RuneNpcList> written = ParseRuneSave(ReadFile(SaveFile("RookieNight")));
  ASSERT_TRUE(written);
  EXPECT_EQ(SlotsOf(*written), (std::vector<int>{1, 2, 3, 34, 29, 5, 6, 7, 8}));
}

TEST_F(RuneManagerTest, TheSavedFileIsWrittenByteForByte) {
  LaterStart();
  MakeHero();
  runes->AdSaveHeroRune(RuneNpc{RuneName::マジックアロー}, 0);
  runes->AdSaveHeroRune(RuneNpc{RuneName::攻撃吸血}, 2);
  const std::string file = ReadFile(SaveFile("RookieNight"));
  EXPECT_EQ(file, kExampleFile);
  // Without its line breaks (and the indentation after them) it reads as the record itself.
  std::string flat;
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i] != '\n') {
      flat += file[i];
      continue;
    }
    while (i + 1 < file.size() && file[i + 1] == ' ') ++i;
  }
  EXPECT_EQ(flat,
            "{\"npcName\": 0,\"StartRunes\": [{\"name\": 27}],\"MiddleRunes\": [{\"name\": 0},{"
            "\"name\": 17},{\"name\": 0}],\"LaterRunes\": [{\"name\": 0},{\"name\": 0},{\"name\": "
            "0},{\"name\": 0},{\"name\": 0}]}");
  EXPECT_NE(static_cast<unsigned char>(file[0]), 0xEF) << "no byte-order mark";
  // Written through a temporary file: nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(RuneFolder()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(RuneManagerTest, ABadFileIsSetAsideAndTheHeroStartsEmpty) {
  const std::string kept = FileOf({29}, {0, 0, 0}, {0, 0, 0, 0, 0});
  const std::string bad[] = {
      "{\"npcName\": 0, \"StartRunes\": [{\"name\": 27}",  // cut short
      "",
      FileOf({39}, {0, 0, 0}, {0, 0, 0, 0, 0}),  // no such rune
      FileOf({-1}, {0, 0, 0}, {0, 0, 0, 0, 0}),
      "{\"StartRunes\": [{\"name\": \"攻撃力\"}]}",
      "{\"StartRunes\": {\"name\": 1}}",
      "[27, 17]",
      // Numbers of the wrong kind or beyond any rune are refused, not cut or rounded.
      "{\"StartRunes\": [{\"name\": 99999999999}]}",
      "{\"StartRunes\": [{\"name\": true}]}",
      "{\"StartRunes\": [{\"name\": 2.7}]}",
      // The owner's kind likewise: 2^32 would wrap onto 0, the others onto no kind at all.
      "{\"npcName\": 4294967296, \"StartRunes\": [{\"name\": 27}]}",
      "{\"npcName\": 99999999999, \"StartRunes\": [{\"name\": 27}]}",
      "{\"npcName\": 9999, \"StartRunes\": [{\"name\": 27}]}",
      "{\"npcName\": -1, \"StartRunes\": [{\"name\": 27}]}",
      "{\"StartRunes\": [{\"name\": " + std::string(5000, '[') + std::string(5000, ']') + "}]}",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    std::filesystem::remove_all(RuneFolder());
    SaveFor("RookieNight", text);
    WriteFile(SaveFile("DarkMage"), kept);
    ::testing::internal::CaptureStderr();
    MakeHero();
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("RuneRookieNight.json"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(SaveFile("RookieNight") + ".bad"), text) << "the player's file is kept";
    EXPECT_EQ(SlotsOf(runes->HeroRunes), std::vector<int>(9, 0));
    EXPECT_EQ(ReadFile(SaveFile("RookieNight")), RuneSaveText(runes->HeroRunes));
    EXPECT_EQ(PresetKinds(), std::vector<int>(9, 0));
    EXPECT_EQ(ReadFile(SaveFile("DarkMage")), kept) << "nothing else is touched";
  }
  // Slots without a kind read as empty in an otherwise good file.
  std::filesystem::remove_all(RuneFolder());
  SaveFor("RookieNight",
          "{\"StartRunes\": [{}], \"MiddleRunes\": [{\"name\": 0}, {}, {}], "
          "\"LaterRunes\": [{}, {}, {}, {}, {\"name\": 38}]}");
  MakeHero();
  EXPECT_EQ(SlotsOf(runes->HeroRunes), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 38}));
  EXPECT_FALSE(std::filesystem::exists(SaveFile("RookieNight") + ".bad"));
}

// A folder or FIFO where the save belongs is moved aside like a bad file, so the new record can
// be written; nothing waits on the FIFO.
TEST_F(RuneManagerTest, AFolderOrFifoInTheSavesPlaceIsSetAside) {
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "fifo" : "folder");
    std::filesystem::remove_all(RuneFolder());
    std::filesystem::create_directories(RuneFolder());
    const std::string file = SaveFile("RookieNight");
    if (fifo) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(file);
    }
    ::testing::internal::CaptureStderr();
    MakeHero();
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("RuneRookieNight.json"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::exists(file + ".bad"));
    EXPECT_EQ(ReadFile(file), RuneSaveText(runes->HeroRunes)) << "the new record is written";
  }
}

TEST_F(RuneManagerTest, AnUnwritableFolderLeavesTheRunPlayableAndIsReportedOnce) {
  // A file where the rune folder should be: nothing can be created or written inside it.
  WriteFile(RuneFolder(), "not a folder");
  ::testing::internal::CaptureStderr();
  MakeHero();
  runes->AdSaveHeroRune(RuneNpc{RuneName::魔力}, 1);
  MakeHero("DarkMage");
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("cannot write the rune save"), std::string::npos) << message;
  size_t reports = 0;
  for (size_t at = message.find("isekai:"); at != std::string::npos;
       at = message.find("isekai:", at + 1)) {
    ++reports;
  }
  EXPECT_EQ(reports, 1u);
  // Play goes on: presets, pool and offers all work from memory.
  EXPECT_TRUE(runes->isFirstPlay);
  EXPECT_EQ(PresetKinds().front(), 27);
  EXPECT_NE(runes->GetRuneByRandomInBattle(), nullptr);
  EXPECT_EQ(ReadFile(RuneFolder()), "not a folder");
}

}  // namespace
}  // namespace game::testing
