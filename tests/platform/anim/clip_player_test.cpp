/*
 * Plays a clip parsed from inline JSON on a world object and compares the sampled scale, alpha and
 * position with values worked out by hand. Play applies the first keys, then each Frame call moves
 * the clip on.
 */
#include "platform/anim/clip_player.h"

#include <gtest/gtest.h>

#include "platform/anim/anim_library.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

TEST(ClipPlayer, CurvesDriveScaleAndAlphaAndStopAtTheEnd) {
  const ClipSet& set = AnimLibrary::Instance().AddClips("PlayerTest", nlohmann::json::parse(R"({
    "clips": {"pop": {"length": 1, "curves": {
      "scale": [[0, 0], [0.5, 2]], "alpha": [[0, 1], [1, 0]],
      "position": [[0, 0, 0, 0], [1, 0, 10, 0]]}}}})"));
  World world;
  GameObject& text = world.CreateObject("text");
  ClipPlayer& player = text.AddComponent<ClipPlayer>();
  player.Play(*set.Find("pop"));
  EXPECT_FLOAT_EQ(text.Trans().LocalScale().x, 0.0f) << "first keys apply at once";
  // Linear steps at 0.25: scale is halfway from 0 to 2, alpha is 1 - 0.25, and y is 0.25 * 10.
  world.Frame(0.25f);
  EXPECT_NEAR(text.Trans().LocalScale().y, 1.0f, 1e-5f);
  EXPECT_NEAR(player.Alpha(), 0.75f, 1e-5f);
  EXPECT_NEAR(text.Trans().LocalPosition().y, 2.5f, 1e-4f);
  world.Frame(2.0f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_NEAR(player.Alpha(), 0.0f, 1e-5f);
  EXPECT_NEAR(text.Trans().LocalScale().z, 2.0f, 1e-5f) << "held at the last key";
}

}  // namespace
}  // namespace engine
