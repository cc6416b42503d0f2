/*
 * Moves pictures between the bound framebuffer, PixelImage and PNG files. The three functions
 * share one layout, unpadded 8-bit RGBA with the top row first, so a captured image can go
 * straight to WritePng. Writing uses libpng's row interface and turns its jump-based errors into
 * exceptions; reading uses the simplified png_image interface, which reports failure by return
 * value.
 */
#include "platform/render/screenshot.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/render/gl.h"

namespace engine {

namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

PixelImage ReadFramebuffer(int width, int height) {
  PixelImage image;
  image.width = width;
  image.height = height;
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
  // Rows must arrive without padding, because the flip below steps by exactly width * 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  image.rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // OpenGL delivers the bottom row first: for height 3, output rows 0, 1, 2 come from raw rows 2,
  // 1, 0.
  for (int y = 0; y < height; ++y) {
    std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &image.rgba[y * row]);
  }
  // Alpha left behind by blending would otherwise make parts of the PNG see-through.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // opaque picture
  return image;
}

void WritePng(const std::string& path, const PixelImage& image) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: out of memory");
  }
  // An error in any libpng call below jumps back here with a non-zero value. The raw libpng
  // structs are destroyed by hand before the throw, while the file closes through its owner.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: failed writing " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

PixelImage ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    throw std::runtime_error("cannot read PNG " + path);
  }
  png.format = PNG_FORMAT_RGBA;
  PixelImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  // PNG_IMAGE_SIZE depends on the format, so RGBA has to be chosen first.
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    png_image_free(&png);
    throw std::runtime_error("cannot decode PNG " + path);
  }
  return image;
}

}  // namespace engine
