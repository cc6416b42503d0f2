#include "platform/util/event_log.h"

#include <gtest/gtest.h>

#include "../storage/temp_folder.h"
#include "platform/storage/storage.h"

namespace engine {
namespace {

TEST(EventLog, OffByDefaultThenOneObjectPerLineWithGameTime) {
  testing::TempFolder dir;
  World world;
  EventLog& log = world.Get<EventLog>();
  EXPECT_FALSE(log.On());
  log.Write("ignored", {{"a", 1}});

  const std::string file = dir / "events.jsonl";
  ASSERT_TRUE(log.Open(file));
  EXPECT_TRUE(log.On());
  log.Write("start");
  for (int i = 0; i < 25; ++i) world.Frame(0.02f);
  log.Write("damage", {{"victim", "ゴブリン"}, {"amount", 25}, {"crit", false}});
  log.Close();
  EXPECT_FALSE(log.On());
  log.Write("after close");

  EXPECT_EQ(
      Storage::ReadAllText(file),
      "{\"t\":0.0,\"type\":\"start\"}\n"
      "{\"t\":0.5,\"type\":\"damage\",\"victim\":\"ゴブリン\",\"amount\":25,\"crit\":false}\n");
}

TEST(EventLog, OpenFailsOnAnUnwritablePath) {
  World world;
  EXPECT_FALSE(world.Get<EventLog>().Open("/nonexistent-folder/events.jsonl"));
  EXPECT_FALSE(world.Get<EventLog>().On());
}

}  // namespace
}  // namespace engine
