// The rune save record as stored: nine slots of kinds 0 to 38, the bad one named by its slot.

#include "runes/rune_save.h"

#include <gtest/gtest.h>

#include "../platform/storage/temp_folder.h"

namespace game {
namespace {

using engine::LoadRecord;
using engine::LoadResult;
using engine::Storage;

// Every case is written over the same path and read back, and the record and message are made anew
// on each pass, so nothing left by one case can satisfy the checks of the next.
TEST(RuneSave, SlotsOutsideTheCatalogueMakeTheFileCorrupt) {
  engine::testing::TempFolder dir;
  const std::string file = dir / "RuneRookieNight.json";
  struct Case {
    const char* text;
    const char* why;  // empty: loads
  };
  // The value 4294967297 is 2^32 + 1: cut down to 32 bits it would become 1, a kind in range, so
  // this case fails if the number is narrowed before it is checked.
  for (const Case& c : {
           Case{R"({"npcName": 0, "StartRunes": [{"name": 27}], "MiddleRunes": [{"name": 0},)"
                R"( {"name": 17}, {"name": 0}], "LaterRunes": [{"name": 38}]})",
                ""},
           Case{R"({"StartRunes": [{"name": 39}]})", "StartRunes[0].name: must be from 0 to 38"},
           Case{R"({"MiddleRunes": [{"name": 1}, {"name": -1}]})",
                "MiddleRunes[1].name: must be from 0 to 38"},
           Case{R"({"LaterRunes": [{"name": 4294967297}]})", "LaterRunes[0].name: expected an"},
           Case{R"({"LaterRunes": [27]})", "LaterRunes[0]: expected a record"},
           Case{R"({"npcName": 69})", "npcName: must be from 0 to 68"},
       }) {
    ASSERT_TRUE(Storage::WriteAllText(file, c.text));
    RuneNpcList list;
    std::string why;
    const LoadResult result = LoadRecord(file, list, &why);
    // An empty `why` picks the loading branch. The other cases look for their text anywhere in the
    // message, so it may be just the start of a longer sentence, as "expected an" is.
    if (*c.why == '\0') {
      EXPECT_EQ(result, LoadResult::kLoaded) << why;
      EXPECT_EQ(list.StartRunes.at(0).name, RuneName::マジックアロー);
      EXPECT_EQ(list.LaterRunes.size(), 1u) << "sections of other lengths load as they are";
    } else {
      EXPECT_EQ(result, LoadResult::kCorrupt) << c.text;
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
  // A new record has all nine slots, empty.
  const RuneNpcList fresh;
  EXPECT_EQ(fresh.StartRunes.size() + fresh.MiddleRunes.size() + fresh.LaterRunes.size(), 9u);
}

}  // namespace
}  // namespace game
