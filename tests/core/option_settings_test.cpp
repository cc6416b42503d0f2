// The settings record as stored: the values the option screen can produce load, anything else
// is a corrupt file, and nothing the next load would refuse is ever saved.

#include "core/option_settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "../platform/storage/temp_folder.h"

namespace game {
namespace {

using engine::LoadRecord;
using engine::LoadResult;
using engine::SaveRecord;
using engine::Storage;

// Quality levels 1 and 5 load while 3 and 99 do not, so it is a choice of values and not a range.
// The volume cases put both ends, 0 and 1, on the accepted side.
TEST(OptionSettings, OnlyTheValuesTheScreenWritesLoad) {
  engine::testing::TempFolder dir;
  const std::string file = dir / "Settings.json";
  struct Case {
    const char* text;
    bool loads;
  };
  for (const Case& c : {
           Case{R"({"qualityLevel": 1, "seVolume": 0, "bgmVolume": 0.25})", true},
           Case{R"({"qualityLevel": 5, "seVolume": 1, "bgmVolume": 1})", true},
           Case{R"({"qualityLevel": 99999999999, "seVolume": 1, "bgmVolume": 1})", false},
           Case{R"({"qualityLevel": true})", false},
           Case{R"({"qualityLevel": 2.7})", false},
           Case{R"({"qualityLevel": 99})", false},
           Case{R"({"qualityLevel": 3})", false},
           Case{R"({"qualityLevel": 1e300})", false},
           Case{R"({"seVolume": -5})", false},
           Case{R"({"bgmVolume": 7})", false},
           Case{R"({"bgmVolume": null})", false},
       }) {
    ASSERT_TRUE(Storage::WriteAllText(file, c.text));
    // A new record per case, so no value read earlier can carry over.
    OptionSettings s;
    EXPECT_EQ(LoadRecord(file, s), c.loads ? LoadResult::kLoaded : LoadResult::kCorrupt) << c.text;
  }
}

TEST(OptionSettings, NonFiniteVolumesAreNeverSaved) {
  engine::testing::TempFolder dir;
  const std::string file = dir / "Settings.json";
  ASSERT_TRUE(SaveRecord(file, OptionSettings{1, 0.5f, 0.8f}));
  // The float 0.8f must be written as 0.8, not as its widened double 0.800000011920929.
  EXPECT_EQ(*Storage::ReadAllText(file),
            "{\n    \"qualityLevel\": 1,\n    \"seVolume\": 0.5,\n    \"bgmVolume\": 0.8\n}\n");
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f}) {
    std::string why;
    // The level 5 and the volume 1.0 are valid, so the refusal can only be about seVolume.
    EXPECT_FALSE(SaveRecord(file, OptionSettings{5, bad, 1.0f}, &why)) << bad;
    EXPECT_NE(why.find("seVolume"), std::string::npos) << why;
  }
  OptionSettings read;
  // Refused saves must leave the earlier file intact: 0.8 is from the first save, whereas the
  // refused records carried 1.0.
  ASSERT_EQ(LoadRecord(file, read), LoadResult::kLoaded);
  EXPECT_EQ(read.bgmVolume, 0.8f);
}

}  // namespace
}  // namespace game
