/*
 * Checks how records declared with GAME_JSON_RECORD become JSON text, are saved to a file and are
 * loaded back. RuneSave serves for layout, member order and round trips, while Options with its
 * list of Slot adds CheckRecord overloads, whose limits hold on loading and on saving alike. A
 * load either fills the record or leaves it as it was, and a refused save leaves the file as it
 * was. The tests that touch files work in a temporary folder of their own.
 */
#include "platform/storage/json_record.h"

#include <gtest/gtest.h>

#include <limits>

#include "temp_folder.h"

namespace engine {
namespace {

// Enumerators go into the file as their numbers, so changing one changes the meaning of files
// already saved.
enum class Kind : int { kNone = 0, kRookieNight = 7, kDarkMage = 12 };

// Members deliberately out of alphabetical order: the file must keep this order.
struct RuneSave {
  Kind npcName = Kind::kNone;
  std::vector<int> StartRunes;
  float bgmVolume = 1.0f;
  std::string title;
  bool on = false;
};
// The macro knows only the members passed to it, so a new member has to be added here as well, and
// to the comparison below for the tests to notice it.
GAME_JSON_RECORD(RuneSave, npcName, StartRunes, bgmVolume, title, on)

bool operator==(const RuneSave& a, const RuneSave& b) {
  // Floats are compared exactly on purpose: a value such as 0.1f must come back from its text as
  // the very same float.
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
  // Differs from a freshly made record in every member but npcName, so a load that reset the
  // record before failing would show.
  const RuneSave defaults{Kind::kNone, {9}, 0.5f, "default", true};
  RuneSave out = defaults;
  EXPECT_EQ(LoadRecord(file, out), LoadResult::kMissing);
  // In the last text npcName is valid and StartRunes is not. The record must still keep kNone, so
  // members read before the fault may not reach it.
  for (const char* text : {"", "{\"npcName\": 1,", "[1, 2]", "{\"bgmVolume\": \"loud\"}",
                           "{\"npcName\": 7, \"StartRunes\": {\"a\": 1}}"}) {
    ASSERT_TRUE(Storage::WriteAllText(file, text));
    EXPECT_EQ(LoadRecord(file, out), LoadResult::kCorrupt) << text;
    EXPECT_EQ(out, defaults) << text;
  }
  // Absent members take the values of a default record.
  ASSERT_TRUE(Storage::WriteAllText(file, "{\"bgmVolume\": 0.25}"));
  EXPECT_EQ(LoadRecord(file, out), LoadResult::kLoaded);
  // The list, title and flag held by `out` before the load are gone: a successful load replaces
  // the whole record and does not merge into it.
  EXPECT_EQ(out, (RuneSave{Kind::kNone, {}, 0.25f, "", false}));
}

// A record with a field of each kind, a nested list and ranges of its own.
struct Slot {
  int name = 0;
};
GAME_JSON_RECORD(Slot, name)
void CheckRecord(RecordCheck& check, const Slot& slot) {
  // Both ends are allowed: 38 loads in the test below and 39 is refused.
  check.Range("name", slot.name, 0, 38);
}

struct Options {
  int quality = 5;
  float volume = 1.0f;
  bool on = true;
  uint32_t count = 0;
  Kind kind = Kind::kNone;
  std::vector<Slot> slots;
};
GAME_JSON_RECORD(Options, quality, volume, on, count, kind, slots)
void CheckRecord(RecordCheck& check, const Options& o) {
  check.OneOf("quality", o.quality, {1, 5});
  check.Range("volume", o.volume, 0.0f, 1.0f);
  // Runs the Slot check on each element and puts the element's place in front of the message, as
  // in "slots[1].name".
  check.Each("slots", o.slots);
}

TEST(JsonRecord, ValuesOfTheWrongKindOrOutOfRangeMakeTheFileCorrupt) {
  struct Case {
    std::string text;
    const char* why;
  };
  // Brackets nested 10000 deep. One case hides them in an unknown member, which shows that the
  // depth limit also covers content that would otherwise be passed over.
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  // Some values are valid JSON but do not fit the member: 1e39 exceeds the largest float, about
  // 3.4e38, and 1e300 is far beyond an int.
  const std::vector<Case> cases = {
      {R"({"quality": 99999999999})",
       "quality: expected an integer from -2147483648 to 2147483647"},
      {R"({"quality": true})", "quality: expected an integer"},
      {R"({"quality": 2.7})", "quality: expected an integer"},
      {R"({"quality": "5"})", "quality: expected an integer"},
      {R"({"quality": 1e300})", "quality: expected an integer"},
      {R"({"quality": 99})", "quality: must be one of 1, 5, is 99"},
      {R"({"volume": -5})", "volume: must be from 0 to 1, is -5"},
      {R"({"volume": 7})", "volume: must be from 0 to 1, is 7"},
      {R"({"volume": 1e39})", "volume: expected a finite number"},
      {R"({"volume": null})", "volume: expected a number"},
      {R"({"on": 1})", "on: expected true or false"},
      {R"({"count": -1})", "count: expected an integer from 0 to 4294967295"},
      {R"({"kind": 2.5})", "kind: expected an integer"},
      {R"({"slots": [{"name": 3}, {"name": 39}]})", "slots[1].name: must be from 0 to 38, is 39"},
      {R"({"slots": [{"name": "x"}]})", "slots[0].name: expected an integer"},
      {R"({"slots": [3]})", "slots[0]: expected a record"},
      {R"({"slots": {"name": 3}})", "slots: expected a list"},
      {R"({"x": )" + deep + R"(, "quality": 5})", "nested deeper than 32"},
      {"[" + deep + "]", "nested deeper than 32"},
  };
  testing::TempFolder dir;
  const std::string file = dir / "Settings.json";
  for (const Case& c : cases) {
    ASSERT_TRUE(Storage::WriteAllText(file, c.text));
    Options out;
    // 1 is allowed but is not the default of 5, so a failed load that reset the record would be
    // noticed.
    out.quality = 1;
    std::string why;
    EXPECT_EQ(LoadRecord(file, out, &why), LoadResult::kCorrupt) << c.text.substr(0, 60);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(out.quality, 1) << "untouched";
  }
  // Whole numbers written with a fraction part are integers; unknown members are passed over.
  ASSERT_TRUE(Storage::WriteAllText(
      file, R"({"quality": 1.0, "volume": 0, "slots": [{"name": 38}], "later": {"x": [1]}})"));
  Options read;
  ASSERT_EQ(LoadRecord(file, read), LoadResult::kLoaded);
  EXPECT_EQ(read.quality, 1);
  EXPECT_EQ(read.volume, 0.0f);
  ASSERT_EQ(read.slots.size(), 1u);
  EXPECT_EQ(read.slots[0].name, 38);
}

TEST(JsonRecord, SaveRefusesWhatTheNextLoadWouldSetAside) {
  testing::TempFolder dir;
  const std::string file = dir / "Settings.json";
  ASSERT_TRUE(SaveRecord(file, Options{}));
  // Kept to show that each refused save below leaves the earlier good file exactly as it was.
  const std::string saved = *Storage::ReadAllText(file);
  struct Case {
    Options record;
    const char* why;
  };
  // Each record has a single bad value, so the reason given can only come from that one.
  Options nan, inf, quality, slot;
  nan.volume = std::numeric_limits<float>::quiet_NaN();
  inf.volume = std::numeric_limits<float>::infinity();
  quality.quality = 3;
  slot.slots = {Slot{40}};
  for (const Case& c :
       {Case{nan, "volume: not a finite number"}, Case{inf, "volume: not a finite number"},
        Case{quality, "quality: must be one of 1, 5"},
        Case{slot, "slots[0].name: must be from 0 to 38"}}) {
    std::string why;
    EXPECT_FALSE(SaveRecord(file, c.record, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(Storage::ReadAllText(file), saved) << c.why;
  }
}

TEST(JsonRecord, AFolderInTheFilesPlaceIsCorruptAndSetAside) {
  testing::TempFolder dir;
  const std::string file = dir / "Settings.json";
  ASSERT_TRUE(Storage::CreateDirectory(file));
  Options out;
  std::string why;
  EXPECT_EQ(LoadRecord(file, out, &why), LoadResult::kCorrupt);
  EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
  EXPECT_FALSE(SaveRecord(file, out));
  // The folder has to be moved out of the way first; the same save that failed just above then
  // succeeds under the freed name.
  EXPECT_EQ(Storage::SetAside(file), file + ".bad");
  EXPECT_TRUE(SaveRecord(file, out));
  EXPECT_EQ(LoadRecord(file, out), LoadResult::kLoaded);
}

TEST(JsonRecord, FloatsPrintShortestAndDoublesKeepTheirDigits) {
  JsonRecord v = JsonRecord::object();
  // 0.3f widened to double would print as 0.30000001192092896, so values that are exactly a float
  // are printed with the shortest digits that identify the float. A whole float such as 2.0f keeps
  // its ".0", unlike the integer 3.
  v["f"] = 0.3f;
  v["d"] = 0.1;  // not exactly a float: left as it is
  v["i"] = 3;
  v["n"] = {1.5f, 2.0f};
  EXPECT_EQ(ToPrettyJson(v),
            "{\n    \"f\": 0.3,\n    \"d\": 0.1,\n    \"i\": 3,\n    \"n\": [\n        1.5,\n"
            "        2.0\n    ]\n}\n");
  // Broken text gives an empty optional, not an exception.
  EXPECT_FALSE(ParseJson("{").has_value());
}

}  // namespace
}  // namespace engine
