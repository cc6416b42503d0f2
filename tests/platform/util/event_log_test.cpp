/*
 * Exercises the event log through its whole cycle of open, write and close, comparing the file
 * text exactly. Failure cases use a path that cannot be opened and the Linux device /dev/full,
 * which opens normally but refuses the data.
 */
#include "platform/util/event_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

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
  // 25 frames of 0.02 s bring the game time to 0.5, the "t" expected on the damage line.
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

// A full disk is found at the latest when the log closes; a fresh Open starts clean.
TEST(EventLog, FailedWritesAreReported) {
  World world;
  EventLog& log = world.Get<EventLog>();
  ASSERT_TRUE(log.Open("/dev/full"));
  // The short line fits in the buffer, so the ENOSPC error surfaces only when Close pushes it out.
  log.Write("start");
  EXPECT_FALSE(log.Close());
  EXPECT_TRUE(log.Failed());
  EXPECT_EQ(log.FailureReason(), std::strerror(ENOSPC));

  ASSERT_TRUE(log.Open("/dev/full"));
  // Stops at the first reported failure; 2000 writes is the limit if none is noticed.
  for (int i = 0; i < 2000 && !log.Failed(); ++i) log.Write("damage", {{"amount", i}});
  EXPECT_TRUE(log.Failed()) << "found while writing, once the buffer spills";
  EXPECT_FALSE(log.Close());

  testing::TempFolder dir;
  ASSERT_TRUE(log.Open(dir / "events.jsonl"));
  // The failure of the previous log must not carry over into a newly opened one.
  EXPECT_FALSE(log.Failed());
  log.Write("start");
  EXPECT_TRUE(log.Close());
}

}  // namespace
}  // namespace engine
