/*
 * Checks that the registry finds a Sky only while its object is active, and that its colour blends
 * from night at 0 to day at 1, with times beyond either end clamped.
 */
#include "platform/sky/sky.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Sky, TimeOfDayIsClampedAndTheActiveSkyIsFound) {
  World world;
  EXPECT_EQ(SkyRegistry::Find(world), nullptr);
  GameObject& object = world.CreateObject("sky");
  Sky& sky = object.AddComponent<Sky>();
  EXPECT_EQ(SkyRegistry::Find(world), &sky);
  sky.SetTimeOfDay(1.7f);
  EXPECT_FLOAT_EQ(sky.TimeOfDay(), 1.0f);
  EXPECT_EQ(sky.Colour(), sky.dayColour);
  sky.SetTimeOfDay(-0.2f);
  EXPECT_EQ(sky.Colour(), sky.nightColour);
  sky.SetTimeOfDay(0.5f);
  EXPECT_NEAR(sky.Colour().b, (sky.dayColour.b + sky.nightColour.b) / 2, 1e-6f);
  object.SetActive(false);
  EXPECT_EQ(SkyRegistry::Find(world), nullptr);
}

}  // namespace
}  // namespace engine
