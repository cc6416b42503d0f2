/*
 * Checks that scripted key events become the down, held and up states of the right frame, and that
 * key names convert both ways. Events are queued on a ScriptedInput source with a time in seconds,
 * and each world frame of 0.02 s takes in those that have come due. The states therefore have to
 * be read after every frame, before the next one replaces them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

namespace engine {
namespace {

struct KeyFrame {
  bool down, held, up;
  bool operator==(const KeyFrame&) const = default;
};

// Runs the frames one by one and samples the three states after each, so entry i holds frame i +
// 1.
std::vector<KeyFrame> Record(World& world, Key key, int frames) {
  Input& input = world.Get<Input>();
  std::vector<KeyFrame> out;
  for (int i = 0; i < frames; ++i) {
    world.Frame(0.02f);
    out.push_back({input.GetKeyDown(key), input.GetKey(key), input.GetKeyUp(key)});
  }
  return out;
}

TEST(KeysTest, ScriptedKeysGoDownStayHeldAndComeUpOnTheirFrames) {
  World world;
  world.Get<Input>()
      .UseSource<ScriptedInput>()
      .KeyDown(0.04, Key::kQ)  // frame 2
      .KeyDown(0.05, Key::kQ)  // a repeat while held: ignored
      .KeyUp(0.08, Key::kQ)    // frame 4
      .KeyDown(0.10, Key::kQ)  // frame 5: down and up within one frame
      .KeyUp(0.10, Key::kQ);
  // In frame 5 the key goes down and up at 0.10 s, so both edges show while held is already false.
  const std::vector<KeyFrame> expected = {{false, false, false}, {true, true, false},
                                          {false, true, false},  {false, false, true},
                                          {true, false, true},   {false, false, false}};
  EXPECT_EQ(Record(world, Key::kQ, 6), expected);
}

TEST(KeysTest, KeysCountInUnscaledTimeAndFocusLossReleasesThem) {
  World world;
  world.Time().SetTimeScale(0);  // paused play still reads keys
  Input& input = world.Get<Input>();
  input.UseSource<ScriptedInput>()
      .KeyDown(0.02, Key::kEscape)
      .KeyDown(0.02, Key::kF3)
      .LoseFocus(0.04)
      .KeyUp(0.06, Key::kEscape);
  world.Frame(0.02f);
  EXPECT_TRUE(input.GetKeyDown(Key::kEscape));
  EXPECT_TRUE(input.GetKey(Key::kF3));
  EXPECT_FALSE(input.GetKey(Key::kW));
  world.Frame(0.02f);
  // The focus loss at 0.04 s releases both keys, though F3 has no release in the script.
  EXPECT_TRUE(input.GetKeyUp(Key::kEscape));
  EXPECT_TRUE(input.GetKeyUp(Key::kF3));
  EXPECT_FALSE(input.GetKey(Key::kF3));
  world.Frame(0.02f);
  EXPECT_FALSE(input.GetKeyUp(Key::kEscape)) << "the late release of a released key is nothing";
}

// Files write keys by name (replays): every key has its own name and reads back as itself.
TEST(KeysTest, EveryKeyHasANameThatReadsBack) {
  std::set<std::string> names;
  for (int k = 1; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    const std::string_view name = KeyName(key);
    EXPECT_NE(name, "None") << k;
    // insert reports false for a name already in the set, which catches two keys sharing one.
    EXPECT_TRUE(names.insert(std::string(name)).second) << name;
    EXPECT_EQ(KeyFromName(name), key) << name;
  }
  EXPECT_EQ(KeyName(Key::kTab), "Tab");
  EXPECT_EQ(KeyName(Key::kDigit7), "7");
  EXPECT_EQ(KeyName(Key::kCount), "None");
  EXPECT_EQ(KeyFromName("None"), std::nullopt);
  // Lookup is case-sensitive, so "tab" does not match "Tab".
  EXPECT_EQ(KeyFromName("tab"), std::nullopt);
}

}  // namespace
}  // namespace engine
