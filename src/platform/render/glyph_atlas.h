#pragma once
// Glyphs rasterised with FreeType into one coverage texture, added on demand. The font is the
// Japanese gothic face (IPAGothic), found through fontconfig unless a path is given.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/gl.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace engine {

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle
  int width = 0, height = 0;             // bitmap size in pixels
  int bearingX = 0, bearingY = 0;        // pen to the bitmap's left and top edge
  float advance = 0;                     // pen advance in pixels
};

// The font file to use: fontconfig's match for IPAGothic, else the Debian package's path.
// Empty when neither exists.
std::string FindJapaneseFont();

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;

  // Throws std::runtime_error when the font cannot be loaded. Needs a current GL context.
  explicit GlyphAtlas(const std::string& fontPath = {});
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of `codepoint` at `pixelSize`, rasterised now if new. When the texture is full
  // it starts over empty (Generation() changes).
  const Glyph& Get(char32_t codepoint, int pixelSize);
  // Line metrics at `pixelSize`.
  float Ascender(int pixelSize);
  float LineHeight(int pixelSize);
  // Width in pixels of the widest line of `text`, and the number of lines.
  float Measure(std::string_view text, int pixelSize, int* lines = nullptr);

  GLuint Texture() const { return texture_; }
  // uv of a fully covered texel, for solid shapes drawn in the same batch as text.
  float WhiteU() const { return 1.5f / kSize; }
  float WhiteV() const { return 1.5f / kSize; }
  int Generation() const { return generation_; }
  // Called just before the texture starts over, so that users can draw what they gathered
  // with the old glyph places first.
  void SetBeforeReset(std::function<void()> listener) { beforeReset_ = std::move(listener); }
  const std::string& FontPath() const { return fontPath_; }

 private:
  void Reset();
  void SetSize(int pixelSize);

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::string fontPath_;
  GLuint texture_ = 0;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  int currentSize_ = 0;
  int generation_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::function<void()> beforeReset_;
};

// Decodes the next code point of UTF-8 `text` at `i` and advances `i`; U+FFFD on bad bytes.
char32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine
