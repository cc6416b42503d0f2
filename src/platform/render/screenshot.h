#pragma once
// Reading the framebuffer back and writing it as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The bound framebuffer's colour (read with glReadPixels, flipped to top-down rows).
PixelImage ReadFramebuffer(int width, int height);
// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::string& path, const PixelImage& image);
// Throws std::runtime_error when the file is not a readable PNG.
PixelImage ReadPng(const std::string& path);

}  // namespace engine
