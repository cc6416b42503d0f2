#pragma once
// The drawing surface's size in pixels. The window sets it from its drawable size; headless runs
// and tests keep the portrait phone default of 720 x 1280.
//
// Screen coordinates, used by cameras, the interface and input alike: pixels, origin at the
// bottom-left corner of the screen, x to the right, y up. (The window source converts SDL's
// top-left mouse coordinates into these.)

#include <glm/glm.hpp>

#include "platform/scene/world.h"

namespace engine {

class Screen : public WorldSystem {
 public:
  static constexpr int kDefaultWidth = 720;
  static constexpr int kDefaultHeight = 1280;

  explicit Screen(World&) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  glm::vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Sizes below 1 pixel are raised to 1 so that conversions never divide by zero.
  void SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace engine
