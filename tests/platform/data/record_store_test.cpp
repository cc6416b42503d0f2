/*
 * Points a record store at a folder and checks that a record's name leads to the JSON file of that
 * name, that a second request returns the object already held, and that an absent or garbled file
 * ends in a DataError starting with the file's path.
 */
#include "platform/data/record_store.h"

#include <gtest/gtest.h>

#include "test_probe.h"

namespace engine {
namespace {

TEST(RecordStoreTest, LoadsNamedRecordsOnceAndReportsBrokenOnes) {
  World world;
  RecordStore& records = world.Get<RecordStore>();
  const std::string folder = test::LoadingData("good");
  records.SetFolder(folder);

  const nlohmann::json& conf = records.Record("GameConf");
  EXPECT_EQ(conf.at("npcBar"), "NpcBar");
  EXPECT_EQ(conf.at("bullets").at("DarkFlame"), "DarkFlame");
  // Addresses are compared, because a second read would give equal contents too.
  EXPECT_EQ(&records.Record("GameConf"), &conf) << "read once and kept";
  EXPECT_TRUE(records.Has("GameConf"));
  EXPECT_FALSE(records.Has("Nope"));
  EXPECT_EQ(records.FileOf("GameConf"), folder + "/GameConf.json");

  try {
    records.Record("Nope");
    ADD_FAILURE() << "no error for an absent record";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), folder + "/Nope.json: Nope: no such record");
  }
  try {
    records.Record("Garbled");
    ADD_FAILURE() << "no error for a broken record";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), folder + "/Garbled.json: line 1: not valid JSON");
  }
}

}  // namespace
}  // namespace engine
