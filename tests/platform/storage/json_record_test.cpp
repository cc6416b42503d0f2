#include "platform/storage/json_record.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace engine {
namespace {

enum class Kind : int { kNone = 0, kRookieNight = 7, kDarkMage = 12 };

// Members deliberately out of alphabetical order: the file must keep this order.
struct RuneSave {
  Kind npcName = Kind::kNone;
  std::vector<int> StartRunes;
  float bgmVolume = 1.0f;
  std::string title;
  bool on = false;
};
GAME_JSON_RECORD(RuneSave, npcName, StartRunes, bgmVolume, title, on)

bool operator==(const RuneSave& a, const RuneSave& b) {
  return a.npcName == b.npcName && a.StartRunes == b.StartRunes && a.bgmVolume == b.bgmVolume &&
         a.title == b.title && a.on == b.on;
}

TEST(JsonRecord, PrettyFourSpacesInDeclarationOrder) {
  const RuneSave r{Kind::kDarkMage, {3, 0}, 0.8f, "闇の魔導士", true};
  EXPECT_EQ(RecordToJson(r),
            "{\n"
            "    \"npcName\": 12,\n"
            "    \"StartRunes\": [\n"
            "        3,\n"
            "        0\n"
            "    ],\n"
            "    \"bgmVolume\": 0.8,\n"
            "    \"title\": \"闇の魔導士\",\n"
            "    \"on\": true\n"
            "}\n");
}

TEST(JsonRecord, RoundTripsThroughAFile) {
  testing::TempFolder dir;
  const std::string file = dir / "Rune.json";
  const RuneSave written{Kind::kRookieNight, {1, 2, 3}, 0.1f, "x", false};
  ASSERT_TRUE(SaveRecord(file, written));
  RuneSave read;
  ASSERT_EQ(LoadRecord(file, read), LoadResult::kLoaded);
  EXPECT_EQ(read, written);
  EXPECT_EQ(RecordToJson(read), *Storage::ReadAllText(file));
}

TEST(JsonRecord, BadFilesLeaveTheRecordUntouched) {
  testing::TempFolder dir;
  const std::string file = dir / "Settings.json";
  const RuneSave defaults{Kind::kNone, {9}, 0.5f, "default", true};
  RuneSave out = defaults;
  EXPECT_EQ(LoadRecord(file, out), LoadResult::kMissing);
  for (const char* text : {"", "{\"npcName\": 1,", "[1, 2]", "{\"bgmVolume\": \"loud\"}",
                           "{\"npcName\": 7, \"StartRunes\": {\"a\": 1}}"}) {
    ASSERT_TRUE(Storage::WriteAllText(file, text));
    EXPECT_EQ(LoadRecord(file, out), LoadResult::kCorrupt) << text;
    EXPECT_EQ(out, defaults) << text;
  }
  // Absent members take the values of a default record.
  ASSERT_TRUE(Storage::WriteAllText(file, "{\"bgmVolume\": 0.25}"));
  EXPECT_EQ(LoadRecord(file, out), LoadResult::kLoaded);
  EXPECT_EQ(out, (RuneSave{Kind::kNone, {}, 0.25f, "", false}));
}

TEST(JsonRecord, FloatsPrintShortestAndDoublesKeepTheirDigits) {
  JsonRecord v = JsonRecord::object();
  v["f"] = 0.3f;
  v["d"] = 0.1;  // not exactly a float: left as it is
  v["i"] = 3;
  v["n"] = {1.5f, 2.0f};
  EXPECT_EQ(ToPrettyJson(v),
            "{\n    \"f\": 0.3,\n    \"d\": 0.1,\n    \"i\": 3,\n    \"n\": [\n        1.5,\n"
            "        2.0\n    ]\n}\n");
  EXPECT_FALSE(ParseJson("{").has_value());
}

}  // namespace
}  // namespace engine
