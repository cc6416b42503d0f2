// The program's window mode writes a screenshot at a game time and exits.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "../platform/storage/temp_folder.h"
#include "app/run_program.h"
#include "display_fixture.h"
#include "platform/render/screenshot.h"

namespace engine {
namespace {

using app::testing::RunGame;

// Both tests run the program through RunGame with command-line arguments and judge it by its exit
// code and captured output; the successful run is also judged by the picture it leaves in a
// temporary folder.
TEST(ScreenshotCli, WritesThePngOfTheFrameAtTheGivenTime) {
  REQUIRE_DISPLAY();
  // The GL driver's process-lifetime allocations are not the program's leaks.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  testing::TempFolder dir;
  const std::string file = dir / "shot.png";
  const auto r = RunGame({"--screenshot", file, "--at", "0.5", "--size", "200x300",
                          "--demo-objects", "6", "--data-dir", dir / "saves"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("0.50 s"), std::string::npos) << r.out;
  const PixelImage image = ReadPng(file);
  ASSERT_EQ(image.width, 200);
  ASSERT_EQ(image.height, 300);
  std::set<uint32_t> colours;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    // Packs red, green and blue into one number, leaving alpha out, so the set's size is the
    // number of distinct colours.
    colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
  }
  EXPECT_GT(colours.size(), 20u) << "the picture shows the objects, not only the sky";
}

TEST(ScreenshotCli, RejectsABadSize) {
  // The first size is well formed and refused for its values; the others lack a number.
  for (const char* size : {"10x10", "wide", "300x"}) {
    const auto r = RunGame({"--size", size, "--screenshot", "/nonexistent/x.png"});
    EXPECT_EQ(r.exitCode, 2) << size;
    EXPECT_NE(r.err.find("--size"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace engine
