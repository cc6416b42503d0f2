/*
 * Packs PNG pictures into one shared texture as they are first requested and returns their texture
 * coordinates. Find decodes the file, places it on the current row at the pen position, uploads it
 * and keeps the entry under its name. A first lookup needs a current GL context, and space once
 * used is not reclaimed until the atlas is destroyed.
 */
#include "platform/render/sprite_atlas.h"

#include <png.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// The empty texel between neighbours keeps linear filtering from mixing their edges.
constexpr int kPadding = 1;

// The picture's RGBA pixels, top row first; empty when the file cannot be read.
std::vector<unsigned char> ReadPng(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string folder) : folder_(std::move(folder)) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Uploading zeros makes the gaps transparent; without data their content would be undefined.
  const std::vector<unsigned char> clear(static_cast<size_t>(kSize) * kSize * 4, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               clear.data());
  // The default minifying filter expects mipmaps, and this texture has none.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

SpriteAtlas::~SpriteAtlas() {
  glDeleteTextures(1, &texture_);
}

const SpriteAtlas::Entry& SpriteAtlas::Find(std::string_view name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  // Stored before loading, so each early return below leaves an entry that later calls reuse
  // without reading the disk again.
  Entry& entry = entries_[std::string(name)];
  if (folder_.empty() || name.empty()) return entry;
  int w = 0, h = 0;
  const std::vector<unsigned char> pixels =
      ReadPng(folder_ + "/" + std::string(name) + ".png", w, h);
  if (pixels.empty() || w > kSize || h > kSize) return entry;
  // Opens a new row below the tallest picture of this one: with rowHeight_ 32, penY_ goes from 0
  // to 33. A picture exactly kSize wide lands here too and still fits from x 0.
  if (penX_ + w + kPadding > kSize) {
    penX_ = 0;
    penY_ += rowHeight_ + kPadding;
    rowHeight_ = 0;
  }
  if (penY_ + h > kSize) return entry;  // full: drawn without its picture
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  entry.found = true;
  entry.u0 = static_cast<float>(penX_) / kSize;
  // Rows were uploaded top first, so v0 is the picture's top edge and v1 its bottom.
  entry.v0 = static_cast<float>(penY_) / kSize;
  entry.u1 = static_cast<float>(penX_ + w) / kSize;
  entry.v1 = static_cast<float>(penY_ + h) / kSize;
  penX_ += w + kPadding;
  rowHeight_ = std::max(rowHeight_, h);
  return entry;
}

}  // namespace engine
