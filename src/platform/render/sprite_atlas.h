#pragma once
// Interface pictures: each sprite an image "<folder>/<name>.png" (RGBA), read on first use and
// packed into one texture in rows. A name without a file, or one that does not fit any more,
// has no picture and its image draws as a plain rectangle.

#include <map>
#include <string>
#include <string_view>

#include "platform/render/gl.h"

namespace engine {

class SpriteAtlas {
 public:
  static constexpr int kSize = 1024;

  struct Entry {
    bool found = false;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle; v0 is the picture's top
  };

  // Needs a current GL context. `folder` may be empty (no pictures).
  explicit SpriteAtlas(std::string folder);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // The picture of `name`, read and packed now if new.
  const Entry& Find(std::string_view name);
  GLuint Texture() const { return texture_; }

 private:
  std::string folder_;
  GLuint texture_ = 0;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
